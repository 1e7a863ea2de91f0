// The draw calls of an arena of 100 units (ground walkers and flyers in all five states, faces, parts and
// state effects) on the real renderer at 540x960, and the time of a whole frame, two ways: every body
// with a material of its own (how bodies were coloured before: a copy per unit, each its own draw call),
// and every body of a look on the look's one material, tinted per instance (how they are coloured now).
// Run with SDL_VIDEODRIVER=offscreen where there is no display.
#include "AllocationCounter.h"

#include "game/GameController.h"
#include "level/LevelData.h"
#include "platform/Backend.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/render/RenderSystem.h"
#include "units/Enemy.h"
#include "units/EnemyController.h"
#include "world/LevelBuilder.h"
#include "world/PlayerFactory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr double FRAME = 1.0 / 60.0;
constexpr int UNITS = 100;
constexpr int SETTLE_FRAMES = 60;

std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

// Ten rows of ten in front of the player, far enough that nobody reaches it while the frames run.
LevelData Arena() {
    LevelData level;
    level.rooms = 1;
    level.path.push_back({Vec3(0.0f), true});
    SceneryPiece floor;
    floor.kind = SceneryKind::Floor;
    floor.position = Vec3(0.0f, -0.1f, 40.0f);
    floor.size = Vec3(40.0f, 0.2f, 100.0f);
    level.scenery.push_back(floor);
    for (int i = 0; i < UNITS; ++i) {
        UnitSpawn s;
        s.variant = i % 3 == 2 ? UnitVariant::Fly : UnitVariant::Ground;
        s.state = i % 5;
        s.position = Vec3((i % 10 - 4.5f) * 1.6f, s.variant == UnitVariant::Fly ? 1.5f : 0.0f,
                          24.0f + static_cast<float>(i / 10) * 1.8f);
        level.units.push_back(s);
    }
    return level;
}

struct World {
    SteppedClock clock;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Backend> backend;
    RenderSystem* renderer = nullptr;

    World() {
        Log::SetQuiet(true);
        DataFolder::Init((std::filesystem::temp_directory_path() / "zapwell-bench-unit-draws").string());
        ContentFolder::Init("");
        engine = std::make_unique<Engine>(clock);
        BackendOptions options;
        options.vsync = false;
        backend = Backend::Create(*engine, options);
        renderer = engine->FindSystem<RenderSystem>();
        PlayerFactory::Create(engine->GetScene());
        Frame();
        auto level = std::make_shared<const LevelData>(Arena());
        engine->GetScene().Instantiate(LevelBuilder::LevelTemplate("UnitDrawsBench", level));
        Frame();
        GameController::StartGameEvent();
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
    size_t BodyMaterials() {
        auto* registry = engine->GetScene().FindObjectOfType<EnemyController>();
        std::set<const Material*> materials;
        if (registry)
            for (Enemy* unit : registry->ListOfEnemy())
                if (unit->Body()) materials.insert(unit->Body()->SharedMaterial().get());
        return materials.size();
    }
    // The old way: each body gets a copy of its material in its present colour.
    void GiveEveryBodyItsOwnMaterial() {
        auto* registry = engine->GetScene().FindObjectOfType<EnemyController>();
        if (!registry) return;
        for (Enemy* unit : registry->ListOfEnemy()) {
            MeshRenderer* body = unit->Body();
            if (!body) continue;
            Material& own = body->MaterialInstance();
            own.color = body->Tint();
            own.emission = body->Glow();
            body->SetTint(Color(1.0f));
        }
    }
};

void Run(benchmark::State& state, bool ownMaterials, const std::string& name) {
    World world;
    if (!world.renderer || world.backend->Headless()) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    if (ownMaterials) world.GiveEveryBodyItsOwnMaterial();
    for (int i = 0; i < SETTLE_FRAMES; ++i)
        world.Frame();
    for (auto _ : state)
        world.Frame();
    const RenderSystem::Stats& last = RenderSystem::LastFrame();
    Figures()[name + ": body materials (one draw call each at least)"] = world.BodyMaterials();
    state.counters["draw_calls"] = last.drawCalls;
    state.counters["instances"] = last.instances;
    Figures()[name + ": draw calls"] = last.drawCalls;
    Figures()[name + ": instances drawn"] = last.instances;
    Figures()[name + ": renderer's collect ms"] = last.collectMs;
}

void BodiesWithOwnMaterials(benchmark::State& state) {
    Run(state, true, "BodiesWithOwnMaterials");
}
void BodiesTintedPerInstance(benchmark::State& state) {
    Run(state, false, "BodiesTintedPerInstance");
}
} // namespace

BENCHMARK(BodiesWithOwnMaterials)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BodiesTintedPerInstance)->Unit(benchmark::kMillisecond)->Iterations(120);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [name, value] : Figures())
        std::printf("%s: %.2f\n", name.c_str(), value);
    return 0;
}
