// A room full of units at work: walking to the player, hunting, wandering, flying, with their effects
// and animations. Prints milliseconds per frame and the heap allocations of a steady frame (the goal is 0).
#include "AllocationCounter.h"

#include "app/AppServices.h"
#include "game/GameFlow.h"
#include "level/LevelData.h"
#include "level/PlayerController.h"
#include "platform/Backend.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "world/LevelBuilder.h"
#include "world/PlayerFactory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {
constexpr double FRAME = 1.0 / 60.0;
constexpr int UNITS = 48;

std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

// With fights, allies hunt the hostile units: each blow changes a state and each death plays a poof, all
// from the units' effect pool; what is left per frame is the blow's delayed call.
LevelData Room(bool fights) {
    LevelData level;
    level.rooms = 1;
    level.path.push_back({Vec3(0.0f), true});
    SceneryPiece floor;
    floor.kind = SceneryKind::Floor;
    floor.position = Vec3(0.0f, -0.1f, 40.0f);
    floor.size = Vec3(40.0f, 0.2f, 100.0f);
    level.scenery.push_back(floor);
    const UnitVariant variants[] = {UnitVariant::Ground, UnitVariant::Fly, UnitVariant::Ground,
                                    UnitVariant::Speaker};
    const int steady[] = {0, 2, 3, 4, 0, 3};
    const int fighting[] = {0, 1, 2, 3, 4, 0};
    const int* states = fights ? fighting : steady;
    for (int i = 0; i < UNITS; ++i) {
        UnitSpawn s;
        s.variant = variants[i % 4];
        s.state = s.variant == UnitVariant::Speaker ? 0 : states[i % 6];
        s.position =
            Vec3((i % 8 - 3.5f) * 2.5f, s.variant == UnitVariant::Fly ? 2.0f : 0.0f, 45.0f + (i / 8) * 3.0f);
        level.units.push_back(s);
    }
    return level;
}

struct World {
    SteppedClock clock;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Backend> backend;

    explicit World(bool fights) {
        Log::SetQuiet(true);
        DataFolder::Init((std::filesystem::temp_directory_path() / "zapwell-bench-units").string());
        ContentFolder::Init("");
        AppServices::Install();
        engine = std::make_unique<Engine>(clock);
        BackendOptions options;
        options.headless = true;
        backend = Backend::Create(*engine, options);
        PlayerFactory::Create(engine->GetScene());
        Frame();
        auto level = std::make_shared<const LevelData>(Room(fights));
        engine->GetScene().Instantiate(LevelBuilder::LevelTemplate("UnitsBench", level));
        Frame();
        GameFlow::StartGameEvent();
    }
    ~World() {
        engine->GetScene().DestroyAllNow();
        backend.reset();
        engine.reset();
    }
    void Frame() {
        clock.Advance(FRAME);
        engine->RunFrame();
    }
};

void Run(benchmark::State& state, bool fights, const std::string& name) {
    World world(fights);
    // Past the first changes and effect copies, into steady play.
    for (int i = 0; i < 120; ++i)
        world.Frame();
    size_t before = g_allocations;
    int frames = 0;
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    Figures()[name + ": heap allocations per frame"] =
        static_cast<double>(g_allocations - before) / static_cast<double>(frames);
}

void RoomOfUnits(benchmark::State& state) {
    Run(state, false, "RoomOfUnits");
}
void RoomWithFights(benchmark::State& state) {
    Run(state, true, "RoomWithFights");
}
} // namespace

BENCHMARK(RoomOfUnits)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(RoomWithFights)->Unit(benchmark::kMillisecond)->Iterations(600);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [name, value] : Figures())
        std::printf("%s: %.2f\n", name.c_str(), value);
    return 0;
}
