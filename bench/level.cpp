// A level under load: copying a three-room level into the scene, and the steady frames of the player
// running its path with the look-around on. Prints milliseconds and the heap allocations of a steady
// frame (the goal is 0).
#include "AllocationCounter.h"

#include "level/LevelController.h"
#include "level/PlayerController.h"
#include "platform/Backend.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "world/MapController.h"
#include "world/PlayerFactory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {
constexpr int LEVEL_ID = 7;
constexpr double FRAME = 1.0 / 60.0;

// Keyed by label and assigned, not added to, so a benchmark that runs again replaces its earlier
// figure.
std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

// Members are destroyed in reverse order, so the clock, declared first, outlives the engine built
// on it. The map controller is given the address of `map`, which therefore has to stay in place
// while the scene lives.
struct World {
    SteppedClock clock;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Backend> backend;
    MapSO map;
    MapController* maps = nullptr;
    PlayerController* player = nullptr;

    World() {
        Log::SetQuiet(true);
        DataFolder::Init((std::filesystem::temp_directory_path() / "zapwell-bench-level").string());
        ContentFolder::Init("");
        engine = std::make_unique<Engine>(clock);
        BackendOptions options;
        options.headless = true;
        backend = Backend::Create(*engine, options);
        map = MapSO::LoadFromContent();
        maps = engine->GetScene().CreateObject("Map")->AddComponent<MapController>();
        maps->SetMapSO(&map);
        maps->Init();
        player = PlayerFactory::Create(engine->GetScene());
        Frame();
    }
    ~World() {
        // Objects go first, while the backend, the engine and `map` still exist; left to member
        // order, `map` would be gone before the engine and its scene.
        engine->GetScene().DestroyAllNow();
        backend.reset();
        engine.reset();
    }
    // Game time moves by a fixed 1/60 s however long the frame takes to compute, so runs are
    // comparable.
    void Frame() {
        clock.Advance(FRAME);
        engine->RunFrame();
    }
};

void CopyThreeRoomLevel(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        // The same level is requested each time, and the frame after it is part of the measured
        // time.
        world.maps->CurrentLevel(LEVEL_ID);
        world.Frame();
    }
}

void RunThePath(benchmark::State& state) {
    World world;
    world.maps->CurrentLevel(LEVEL_ID);
    world.Frame();
    world.Frame();
    world.player->ChangeState(PlayerState::Moving);
    // Half a second of game time in motion passes before the counter is read, keeping start-up
    // allocations out of the figure.
    for (int i = 0; i < 30; ++i)
        world.Frame();
    size_t before = g_allocations;
    int frames = 0;
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    // For example, 1200 allocations over 600 frames give 2.00.
    Figures()["RunThePath: heap allocations per frame"] =
        static_cast<double>(g_allocations - before) / static_cast<double>(frames);
}
} // namespace

BENCHMARK(CopyThreeRoomLevel)->Unit(benchmark::kMillisecond)->Iterations(50);
// 600 iterations are 10 s of game time along the path.
BENCHMARK(RunThePath)->Unit(benchmark::kMillisecond)->Iterations(600);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Prints nothing if a filter leaves RunThePath out, as only that benchmark stores a figure.
    for (const auto& [name, value] : Figures())
        std::printf("%s: %.2f\n", name.c_str(), value);
    return 0;
}
