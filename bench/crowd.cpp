// A crowd closing in on the player, the same workload as the Godot peer (bench/crowd-vs-peer) so the two can
// be timed side by side: a 60 x 60 floor, a standing player capsule at (0, 1, 0), N capsules on a ring of
// grid points at least 8 units out walking at the player, and one ray a tick sweeping round the player. 600
// ticks at 50 Hz, the scene's building not counted. Two modes:
//   rigid  plain rigid capsules driven as the peer's rigid variant: no gravity, only yaw free, the
//          velocity set towards the player every tick and the yaw turned towards the motion;
//   units  the game's own units (the blob look, their own per-tick code) as arena summons chasing the
//          player, gravity and all, on a floor grown to hold the whole ring.
// Prints one line per run: milliseconds per tick, and the heap allocations per tick over the whole run
// and over its second half (steady play, the goal is 0), ours (operator new) and Bullet's.
//
//   bench_crowd [rigid|units] [N] [ticks]       (defaults: rigid 300 600)
#include "AllocationCounter.h"

#include "game/GameController.h"
#include "game/ShopSO.h"
#include "game/SkillSO.h"
#include "game/UserSO.h"
#include "platform/Backend.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "units/Enemy.h"
#include "units/UnitArena.h"
#include "units/UnitBuilder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr double TICK = 0.02;
constexpr float SPACING = 2.5f;
constexpr float MIN_DIST = 8.0f;
constexpr float SPEED = 2.0f;
constexpr float TURN_RATE = 3.0f;
constexpr float RAY_LENGTH = 25.0f;
const Vec3 PLAYER_POSITION(0.0f, 1.0f, 0.0f);
const Vec3 RAY_ORIGIN(0.0f, 1.5f, 0.0f);
// The crowd's layer; the player's post stands on one of its own that no unit reacts to, so that a unit
// reaching it keeps pushing instead of ending the run.
constexpr int CROWD_LAYER = 6;
constexpr int POST_LAYER = 1;

// Grid points (i, j) * 2.5 at least 8 out, nearest first (ties by i, then j): the peer's ring.
std::vector<Vec3> GridPoints(int count) {
    int k = static_cast<int>(std::ceil(std::sqrt(count + 64.0) / 2.0)) + 2;
    for (;;) {
        std::vector<long long> keys;
        for (int i = -k; i <= k; ++i)
            for (int j = -k; j <= k; ++j) {
                const float x = i * SPACING, z = j * SPACING;
                if (x * x + z * z >= MIN_DIST * MIN_DIST)
                    keys.push_back(static_cast<long long>(i * i + j * j) * 1000000 + (i + 500) * 1000 +
                                   (j + 500));
            }
        if (static_cast<int>(keys.size()) >= count) {
            std::sort(keys.begin(), keys.end());
            std::vector<Vec3> points;
            for (int n = 0; n < count; ++n) {
                const int i = static_cast<int>((keys[n] / 1000) % 1000) - 500;
                const int j = static_cast<int>(keys[n] % 1000) - 500;
                points.emplace_back(i * SPACING, 1.0f, j * SPACING);
            }
            return points;
        }
        k += 2;
    }
}

// One rigid capsule of the peer's rigid variant.
class Walker : public Component {
protected:
    void FixedUpdate() override {
        if (!_body) _body = Object().GetComponent<Rigidbody>();
        const Vec3 moved = _body->Velocity();
        const Vec3 to = PLAYER_POSITION - Object().Position();
        const float length = glm::length(to);
        _body->SetVelocity(length > 1e-6f ? to / length * SPEED : Vec3(0.0f));
        if (moved.x * moved.x + moved.z * moved.z > 1e-8f) {
            const Vec3 forward = Object().Rotation() * Vec3(0, 0, 1);
            // The yaw from facing to moving, in (-pi, pi]: the angle between the two headings, whose sine
            // and cosine are their cross and dot products on the ground.
            const float error = std::atan2(forward.z * moved.x - forward.x * moved.z,
                                           forward.x * moved.x + forward.z * moved.z);
            _body->SetAngularVelocity(Vec3(0.0f, TURN_RATE * error, 0.0f));
        }
    }

private:
    Rigidbody* _body = nullptr;
};

// The sweeping ray, once a tick, against the crowd's layer.
class Sweeper : public Component {
public:
    int hits = 0;
    int ticks = 0;

protected:
    void FixedUpdate() override {
        const float angle = static_cast<float>(ticks) * MathUtil::DEG2RAD;
        RaycastHit hit;
        if (Physics::Raycast(RAY_ORIGIN, Vec3(std::cos(angle), 0.0f, -std::sin(angle)), RAY_LENGTH,
                             1 << CROWD_LAYER, hit))
            ++hits;
        ++ticks;
    }
};

// The arena the summons belong to: the post is their player.
class CrowdArena : public Component, public UnitArena {
public:
    void AddEnemy(Enemy* enemy) override { enemies.push_back(enemy); }
    GameObject* ArenaPlayer() const override { return player; }
    GameObject& ArenaObject() override { return Object(); }

    std::vector<Enemy*> enemies;
    GameObject* player = nullptr;
};

struct Crowd {
    SteppedClock clock;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Backend> backend;
    UserSO user;
    SkillSO skills;
    ShopSO shop;
    Sweeper* sweeper = nullptr;
    std::vector<GameObject*> members;

    Crowd(bool units, int count) {
        engine = std::make_unique<Engine>(clock);
        BackendOptions options;
        options.headless = true;
        options.physicsBodies = count + 16;
        backend = Backend::Create(*engine, options);
        Scene& scene = engine->GetScene();
        Scene::BuildScope build(scene);
        const std::vector<Vec3> points = GridPoints(count);
        // The peer's floor is 60 x 60, which its weightless capsules outgrow without harm; the units
        // fall, so their arena floor is made to hold the whole ring.
        float side = 60.0f;
        if (units)
            for (const Vec3& p : points)
                side = std::max(side, 2.0f * std::max(std::abs(p.x), std::abs(p.z)) + 10.0f);
        GameObject* floor = scene.CreateObject("Floor");
        floor->SetPosition(Vec3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<BoxCollider>(Vec3(side, 1.0f, side));
        GameObject* post = scene.CreateObject("Post");
        post->SetLayer(POST_LAYER);
        post->SetPosition(PLAYER_POSITION);
        post->AddComponent<CapsuleCollider>(0.5f, 2.0f);
        sweeper = post->AddComponent<Sweeper>();
        if (units)
            Summon(*post, points);
        else
            Capsules(points);
    }
    ~Crowd() {
        engine->GetScene().DestroyAllNow();
        backend.reset();
        engine.reset();
    }

    void Capsules(const std::vector<Vec3>& points) {
        Scene& scene = engine->GetScene();
        for (const Vec3& p : points) {
            GameObject* capsule = scene.CreateObject("Capsule");
            capsule->SetLayer(CROWD_LAYER);
            capsule->SetPosition(p);
            auto* body = capsule->AddComponent<Rigidbody>();
            body->SetUseGravity(false);
            body->SetConstraints(Rigidbody::FREEZE_ROTATION_X | Rigidbody::FREEZE_ROTATION_Z);
            capsule->AddComponent<CapsuleCollider>(0.5f, 2.0f);
            capsule->AddComponent<Walker>();
            members.push_back(capsule);
        }
    }

    // As a boss summons: copied into the arena, initialised for it, entered in the Angry state.
    void Summon(GameObject& post, const std::vector<Vec3>& points) {
        Scene& scene = engine->GetScene();
        auto* game = scene.CreateObject("GameController")->AddComponent<GameController>();
        game->SetDataAssets(&user, &skills, &shop);
        game->SetAuthoredGameMode(GameMode::Survival);
        auto* arena = scene.CreateObject("Arena")->AddComponent<CrowdArena>();
        arena->player = &post;
        const Template summon = UnitBuilder::UnitTemplate("blob", UnitVariant::Ground);
        for (const Vec3& p : points) {
            // The look's origin is at its feet.
            GameObject* unit =
                scene.Instantiate(summon, Vec3(p.x, 0.0f, p.z), Quat(1, 0, 0, 0), &arena->Object());
            unit->SetLayer(CROWD_LAYER);
            Enemy* enemy = unit->GetComponent<Enemy>();
            enemy->SetCurrentState(EnemyStateEnum::Angry);
            enemy->InitOfSurvival(*arena);
            enemy->StateEnter();
            members.push_back(unit);
        }
    }

    void Tick() {
        clock.Advance(TICK);
        engine->RunFrame();
    }
};

struct Counts {
    size_t ours = 0;
    uint64_t bullet = 0;
    static Counts Now() { return {g_allocations, PhysicsWorld::LibraryAllocations()}; }
};

int Usage() {
    std::fprintf(stderr, "usage: bench_crowd [rigid|units] [N] [ticks]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "rigid";
    const int count = argc > 2 ? std::atoi(argv[2]) : 300;
    const int ticks = argc > 3 ? std::atoi(argv[3]) : 600;
    if ((mode != "rigid" && mode != "units") || count < 1 || ticks < 2) return Usage();

    Log::SetQuiet(true);
    DataFolder::Init((std::filesystem::temp_directory_path() / "zapwell-bench-crowd").string());
    ContentFolder::Init("");
    Prefs::Reload();
    Random::Seed(12345);
    Crowd crowd(mode == "units", count);

    // The peer's clock starts at its first physics tick, after the scene's building.
    const Counts start = Counts::Now();
    const auto t0 = std::chrono::steady_clock::now();
    Counts half;
    for (int t = 0; t < ticks; ++t) {
        if (t == ticks / 2) half = Counts::Now();
        crowd.Tick();
    }
    const auto t1 = std::chrono::steady_clock::now();
    const Counts end = Counts::Now();

    const double totalMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    const double steadyTicks = ticks - ticks / 2;
    int active = 0;
    double meanDistance = 0.0;
    for (GameObject* m : crowd.members) {
        active += m->ActiveInHierarchy() ? 1 : 0;
        const Vec3 p = m->Position();
        meanDistance += std::sqrt(p.x * p.x + p.z * p.z);
    }
    meanDistance /= static_cast<double>(crowd.members.size());
    std::printf("zapwell mode=%s N=%d ticks=%d total_ms=%.1f per_tick_ms=%.3f allocs_per_tick=%.2f "
                "bullet_allocs_per_tick=%.2f steady_allocs_per_tick=%.2f steady_bullet_allocs_per_tick=%.2f "
                "physics_ticks=%d ray_hits=%d active=%d mean_xz_dist=%.2f\n",
                mode.c_str(), count, ticks, totalMs, totalMs / ticks,
                static_cast<double>(end.ours - start.ours) / ticks,
                static_cast<double>(end.bullet - start.bullet) / ticks,
                static_cast<double>(end.ours - half.ours) / steadyTicks,
                static_cast<double>(end.bullet - half.bullet) / steadyTicks, crowd.sweeper->ticks,
                crowd.sweeper->hits, active, meanDistance);
    return 0;
}
