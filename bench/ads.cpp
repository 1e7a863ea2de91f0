// The ad services in steady play: the gateway, the adapter and the desktop ad network with its banner
// on screen, then with an interstitial card over the game. Prints the heap allocations per steady frame
// (goal 0) and the CPU time of a frame.
#include "AllocationCounter.h"
#include "ads/IronSourceAdsManager.h"
#include "ads/IronSourceManager.h"
#include "platform/Backend.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/local/LocalAdNetwork.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace {

// The clock is declared before the engine that takes it by reference, so it is built first and
// destroyed last. The network is a member too and is still alive while the destructor's body runs.
struct AdScene {
    SteppedClock clock;
    Engine engine{clock};
    std::unique_ptr<Backend> backend;
    LocalAdNetwork network;

    AdScene() : network(Settings()) {
        BackendOptions options;
        options.headless = true;
        backend = Backend::Create(engine, options);
        // Installed before the two managers are added, so the network is already in place when
        // their code first runs.
        AdNetwork::Install(&network);
        Scene::BuildScope build(engine.GetScene());
        GameObject* ads = engine.GetScene().CreateObject("IronSourceAdsManager");
        ads->AddComponent<IronSourceManager>();
        ads->AddComponent<IronSourceAdsManager>();
    }
    ~AdScene() {
        // The objects go first, while the network is still installed; then the installed pointer
        // is cleared, before the network member itself is destroyed.
        engine.GetScene().DestroyAllNow();
        AdNetwork::Install(nullptr);
    }
    static LocalAdSettings Settings() {
        LocalAdSettings s;
        // A tenth of a second is 6 frames at 60 Hz, well inside the 120 frames run before
        // measuring.
        s.loadSeconds = 0.1;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0 / 60.0);
            engine.RunFrame();
        }
    }
    // An average over the run, so frames must be above 0: 3 allocations in 600 frames give 0.005.
    double AllocationsPerFrame(int frames) {
        const size_t before = g_allocations;
        Frames(frames);
        return static_cast<double>(g_allocations - before) / frames;
    }
};

void BM_FrameWithBanner(benchmark::State& state) {
    AdScene scene;
    scene.Frames(120);
    for (auto _ : state)
        scene.Frames(1);
}
BENCHMARK(BM_FrameWithBanner);

} // namespace

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() / "zapwell_bench_ads";
    std::filesystem::create_directories(dir);
    DataFolder::Init(dir.string());
    {
        // The block destroys this scene before the benchmarks run. They build an AdScene of their
        // own, and this one's destructor would otherwise clear the network pointer after them.
        AdScene scene;
        scene.Frames(120);
        std::printf("allocations per frame, banner shown: %.3f (goal 0)\n", scene.AllocationsPerFrame(600));
        scene.network.ShowInterstitial();
        scene.Frames(10);
        std::printf("allocations per frame, interstitial card shown: %.3f (goal 0)\n",
                    scene.AllocationsPerFrame(600));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(dir);
    return 0;
}
