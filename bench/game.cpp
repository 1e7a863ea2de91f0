// The game flow under load: raising a game event to its subscribers, and the main scene's steady frames
// headless (controller, level, system check, ads). Prints nanoseconds per call and heap allocations.
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "game/GameEvent.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"

namespace {
constexpr int SUBSCRIBERS = 8;
constexpr int WARM_UP_FRAMES = 300;

// Keyed by the label that is printed. A repeated run of the same benchmark overwrites its figure,
// so the last run counts.
std::map<std::string, double>& Allocations() {
    static std::map<std::string, double> figures;
    return figures;
}

// Adds up the amounts instead of counting calls; with Raise(1) the two come to the same number.
struct Listener {
    int calls = 0;
    void Handle(int amount) { calls += amount; }
};

void RaiseToSubscribers(benchmark::State& state) {
    GameEvent<int> event;
    // Sized once, before subscribing: the event is given the address of each element, and growing
    // the vector later could move them.
    std::vector<Listener> listeners(SUBSCRIBERS);
    for (Listener& l : listeners)
        event.Subscribe({&l, &Listener::Handle});
    // Read after the subscriptions, so the storage they need is left out of the figure per raise.
    size_t before = g_allocations;
    for (auto _ : state)
        event.Raise(1);
    // Makes the sum observable, so the compiler can't drop the handlers' work as unused.
    benchmark::DoNotOptimize(listeners.front().calls);
    Allocations()["RaiseToSubscribers (per raise)"] =
        static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
}

void SubscribeAndUnsubscribe(benchmark::State& state) {
    GameEvent<int> event;
    std::vector<Listener> listeners(SUBSCRIBERS);
    for (Listener& l : listeners)
        event.Subscribe({&l, &Listener::Handle});
    Listener extra;
    for (auto _ : state) {
        // Each pass adds a ninth subscriber and takes it off again, so the list is back at 8 and
        // every pass starts from the same size. The handler is named afresh by the same object and
        // method to remove it.
        event.Subscribe({&extra, &Listener::Handle});
        event.Unsubscribe({&extra, &Listener::Handle});
    }
}

void MainSceneFrames(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "zapwell-bench-game").string();
    // Emptied first, so files left by an earlier run, or by an earlier call of this function,
    // can't change what the app loads.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    AppOptions options;
    options.headless = true;
    options.dataDir = folder;
    {
        GameApp app(options);
        for (int i = 0; i < WARM_UP_FRAMES; ++i)
            app.Frame();
        // Building the app and the warm-up frames stay out of the count; the timed frames alone
        // are divided by the iterations.
        size_t before = g_allocations;
        for (auto _ : state)
            app.Frame();
        Allocations()["MainSceneFrames (per frame)"] =
            static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
    }
    std::filesystem::remove_all(folder);
}
} // namespace

BENCHMARK(RaiseToSubscribers);
BENCHMARK(SubscribeAndUnsubscribe);
BENCHMARK(MainSceneFrames)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nHeap allocations in steady play (goal 0):\n");
    for (const auto& [name, figure] : Allocations())
        std::printf("  %-34s %.3f\n", name.c_str(), figure);
    return 0;
}
