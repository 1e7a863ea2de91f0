// The physics world under a full room: 300 capsule bodies stepping towards the player and shoving each
// other, one aiming ray per frame. Prints milliseconds of a frame and the heap allocations of a steady
// frame, ours and Bullet's (the goal is 0).
#include "platform/Physics.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "AllocationCounter.h"

namespace {
constexpr int UNITS = 300;
constexpr int WARM_UP_FRAMES = 240;
constexpr double FRAME = 1.0 / 60.0;
// Layers are bit positions in a ray's mask: layer 6 becomes 1 << 6, or 64.
constexpr int UNIT_LAYER = 6;
constexpr int PLAYER_LAYER = 3;

// Walks back and forth between its spot on a ring and the middle, as hostile units crowd the player.
class Walker : public Component {
public:
    // The spot on the ring, set by Room right after the component is added; until then it is the
    // origin.
    Vec3 home{0.0f};
    // Offset in radians within the back-and-forth cycle, so that the units don't all move in step.
    float phase = 0.0f;
    int contacts = 0;

protected:
    void FixedUpdate() override {
        auto* body = Object().GetComponent<Rigidbody>();
        // Time is scaled by 0.8 radians a second, so a full trip in and back takes about 7.9
        // seconds.
        const float t = static_cast<float>(Time::Now()) * 0.8f + phase;
        const float reach = 0.5f + 0.5f * std::sin(t);
        // Reach swings between 0 and 1. At 0 the goal is home itself; at 1 it is 15% of the way
        // out, so a unit from the ring at 8 heads for a point 1.2 from the middle.
        const Vec3 goal = home * (1.0f - 0.85f * reach);
        // The goal may run ahead: a unit covers at most 3 units a second towards it, scaled by the
        // fixed step.
        const Vec3 step = MathUtil::MoveTowards(Object().Position(), goal, 3.0f * Time::FixedDeltaTime());
        body->MovePosition(step);
    }
    void OnCollisionEnter(const Collision&) override { ++contacts; }
};

// The remote's aiming ray, once a frame.
class Aimer : public Component {
public:
    int hits = 0;

protected:
    void Update() override {
        RaycastHit hit;
        // The yaw in radians equals the time in seconds, so the ray goes round once in about 6.3
        // seconds. It drops 0.05 per unit and is still about 0.25 above the floor at its full
        // length of 25.
        const float yaw = static_cast<float>(Time::Now());
        if (Physics::Raycast(Vec3(0, 1.5f, 0), Vec3(std::sin(yaw), -0.05f, std::cos(yaw)), 25.0f,
                             1 << UNIT_LAYER, hit))
            ++hits;
    }
};

// The engine gets a plain pointer to the physics world, which this struct owns. Being declared
// last, the world is destroyed before the engine, so it has to be unregistered first.
struct Room {
    SteppedClock clock;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
    std::unique_ptr<PhysicsWorld> physics = std::make_unique<PhysicsWorld>();

    Room(bool kinematic) {
        engine->AddSystem(physics.get());
        Scene& scene = engine->GetScene();
        GameObject* floor = scene.CreateObject("Floor");
        // The box is 1 thick and centred at -0.5, which puts its top at height 0. It reaches 40
        // out on each side, well past the outermost ring.
        floor->SetPosition(Vec3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>(Vec3(80, 1, 80));
        GameObject* player = scene.CreateObject("Player");
        player->SetLayer(PLAYER_LAYER);
        player->SetPosition(Vec3(0, 1, 0));
        player->AddComponent<CapsuleCollider>(0.5f, 2.0f);
        player->AddComponent<Aimer>();
        for (int i = 0; i < UNITS; ++i) {
            // The cast comes before the division, as whole numbers would give 0 for every unit.
            // Neighbours end up 1.2 degrees apart.
            const float angle = static_cast<float>(i) / UNITS * 2.0f * MathUtil::PI;
            // Five rings in turn, at 8, 9.5, 11, 12.5 and 14, so neighbouring units start at
            // different distances.
            const float ring = 8.0f + static_cast<float>(i % 5) * 1.5f;
            GameObject* unit = scene.CreateObject("Unit");
            unit->SetLayer(UNIT_LAYER);
            unit->SetTag("Enemy");
            const Vec3 home(std::cos(angle) * ring, 1.0f, std::sin(angle) * ring);
            unit->SetPosition(home);
            auto* body = unit->AddComponent<Rigidbody>();
            body->SetKinematic(kinematic);
            // Tipping over is locked on both ground axes, which keeps the capsules upright;
            // turning about the vertical stays free.
            body->SetConstraints(Rigidbody::FREEZE_ROTATION_X | Rigidbody::FREEZE_ROTATION_Z);
            unit->AddComponent<CapsuleCollider>(0.5f, 2.0f);
            auto* walker = unit->AddComponent<Walker>();
            walker->home = home;
            walker->phase = static_cast<float>(i % 7);
        }
    }
    ~Room() {
        // The objects go while the physics world is still registered and alive, and only then is
        // it taken off the engine.
        engine->GetScene().DestroyAllNow();
        engine->RemoveSystem(physics.get());
    }
    void Frame() {
        clock.Advance(FRAME);
        engine->RunFrame();
    }
};

struct Figures {
    double ours;
    double library;
};

std::map<std::string, Figures>& AllocationsPerFrame() {
    static std::map<std::string, Figures> figures;
    return figures;
}

void RunRoom(benchmark::State& state, const char* name, bool kinematic) {
    Room room(kinematic);
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        room.Frame();
    const size_t before = g_allocations;
    // Bullet's allocations have a counter of their own. It is a running total for the process,
    // like the other, so both are read before and after and subtracted.
    const uint64_t libraryBefore = PhysicsWorld::LibraryAllocations();
    for (auto _ : state)
        room.Frame();
    const double frames = static_cast<double>(state.iterations());
    const Figures f{static_cast<double>(g_allocations - before) / frames,
                    static_cast<double>(PhysicsWorld::LibraryAllocations() - libraryBefore) / frames};
    state.counters["allocs_per_frame"] = f.ours;
    state.counters["bullet_allocs_per_frame"] = f.library;
    // A later, longer run of the same benchmark replaces this entry, so the table at the end shows
    // the last one.
    AllocationsPerFrame()[name] = f;
}

// Kinematic bodies go where they are moved and are not pushed by contacts, while the dynamic ones
// below shove each other, so the pair sets plain movement against contact solving.
void KinematicUnits(benchmark::State& state) {
    RunRoom(state, "KinematicUnits", true);
}
void DynamicUnits(benchmark::State& state) {
    RunRoom(state, "DynamicUnits", false);
}
} // namespace

BENCHMARK(KinematicUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(DynamicUnits)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nHeap allocations per steady frame (goal 0):\n");
    for (const auto& [name, f] : AllocationsPerFrame())
        std::printf("  %-16s operator new %.2f, Bullet %.2f\n", name.c_str(), f.ours, f.library);
    return 0;
}
