// The engine core under load: many components ticking, many routines waiting, many tweens running.
// Prints nanoseconds per item per frame and the heap allocations of a steady frame (the goal is 0).
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "AllocationCounter.h"

namespace {
constexpr int COMPONENTS = 10000;
constexpr int ROUTINES = 1000;
constexpr int TWEENS = 1000;
constexpr int WARM_UP_FRAMES = 120;
constexpr double FRAME = 1.0 / 60.0;

// Bobs its object up and down: a tick that reads time and writes the transform, as game code does.
class Bobber : public Component {
  protected:
    void Update() override {
        Vec3 p = Object().LocalPosition();
        p.y += Time::DeltaTime() * (p.y > 1.0f ? -1.0f : 1.0f);
        Object().SetLocalPosition(p);
    }
};

// A routine that mixes the two common waits: game time and the next frame.
class Pulser : public Component {
  public:
    int pulses = 0;

  protected:
    void Start() override { StartRoutine(Pulse()); }

  private:
    Routine Pulse() {
        for (;;) {
            co_await Wait(0.05f);
            ++pulses;
            co_await NextFrame();
        }
    }
};

// The steady-frame figures of every scene, printed together at the end.
std::map<std::string, double>& AllocationsPerFrame() {
    static std::map<std::string, double> figures;
    return figures;
}

struct Scenario {
    SteppedClock clock;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);

    void Frame() {
        clock.Advance(FRAME);
        engine->RunFrame();
    }
};

// Times frames of a scene built by build(); items: how many things tick per frame.
template <class Build> void RunScene(benchmark::State& state, const char* name, int items, Build build) {
    size_t atStart = g_allocations;
    Scenario scene;
    build(scene);
    // Building the scene allocates; a zero here would mean the counter is not wired in.
    state.counters["allocs_setup"] = static_cast<double>(g_allocations - atStart);
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        scene.Frame();

    size_t before = g_allocations;
    for (auto _ : state)
        scene.Frame();
    double perFrame = static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());

    state.counters["per_item"] = benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = perFrame;
    AllocationsPerFrame()[name] = perFrame;
}

void ComponentsTicking(benchmark::State& state) {
    RunScene(state, "ComponentsTicking", COMPONENTS, [](Scenario& s) {
        for (int i = 0; i < COMPONENTS; ++i)
            s.engine->GetScene().CreateObject("bobber")->AddComponent<Bobber>();
    });
}

void RoutinesRunning(benchmark::State& state) {
    RunScene(state, "RoutinesRunning", ROUTINES, [](Scenario& s) {
        for (int i = 0; i < ROUTINES; ++i)
            s.engine->GetScene().CreateObject("pulser")->AddComponent<Pulser>();
    });
}

void TweensRunning(benchmark::State& state) {
    auto values = std::make_unique<float[]>(TWEENS);
    RunScene(state, "TweensRunning", TWEENS, [&values](Scenario&) {
        for (int i = 0; i < TWEENS; ++i) {
            float* v = &values[i];
            Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.25f + 0.001f * i, v)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
        }
    });
}
} // namespace

BENCHMARK(ComponentsTicking)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoutinesRunning)->Unit(benchmark::kMicrosecond);
BENCHMARK(TweensRunning)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nHeap allocations per steady frame (goal 0):\n");
    for (const auto& [name, perFrame] : AllocationsPerFrame())
        std::printf("  %-24s %.2f\n", name.c_str(), perFrame);
    return 0;
}
