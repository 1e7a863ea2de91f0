/*
 * Plays one scripted crowd twice, each time in a fresh engine and physics world driven by a
 * hand-advanced clock, and requires both runs to end in the same bits. RunCrowd builds a ring of
 * balls, runs its frames and flattens the result into one vector; the test compares two such
 * vectors, then picks the contact counts back out of the first.
 */
#include "physics/PhysicsScenes.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {
constexpr int UNITS = 60;

// Heads for the middle of the ring and back, shoving the others on the way.
class Crowd : public Component {
public:
    Vec3 home{0.0f};
    int contacts = 0;

protected:
    void FixedUpdate() override {
        _elapsed += Time::FixedDeltaTime();
        // reach swings between 0 and 1, so the goal slides between home and a tenth of it: a unit
        // 6 from the centre is sent as close as 0.6.
        const float reach = 0.5f + 0.5f * std::sin(_elapsed * 1.3f);
        const Vec3 goal = home * (1.0f - 0.9f * reach);
        Object().GetComponent<Rigidbody>()->MovePosition(
            MathUtil::MoveTowards(Object().Position(), goal, 4.0f * Time::FixedDeltaTime()));
    }
    void OnCollisionEnter(const Collision&) override { ++contacts; }

private:
    float _elapsed = 0.0f;
};

// Every unit's final position and contact count, as raw bits, from a fresh engine and world.
std::vector<uint32_t> RunCrowd() {
    SteppedClock clock;
    Engine engine(clock);
    PhysicsWorld physics;
    engine.AddSystem(&physics);
    Scene& scene = engine.GetScene();
    MakeFloor(scene);
    std::vector<Crowd*> crowd;
    for (int i = 0; i < UNITS; ++i) {
        const float angle = static_cast<float>(i) / UNITS * 2.0f * MathUtil::PI;
        const Vec3 home(std::cos(angle) * 6.0f, 1.0f, std::sin(angle) * 6.0f);
        // Even units are kinematic and odd ones dynamic. On a ring of radius 6, sixty units stand
        // about 0.63 apart, less than a ball's diameter of 1, so neighbours overlap from the
        // start.
        Rigidbody* body = MakeBall(scene, "Unit", home, 6, i % 2 == 0);
        body->SetConstraints(Rigidbody::FREEZE_ROTATION);
        auto* c = body->Object().AddComponent<Crowd>();
        c->home = home;
        crowd.push_back(c);
    }
    for (int frame = 0; frame < 240; ++frame) {
        clock.Advance(1.0 / 60.0);
        engine.RunFrame();
    }
    std::vector<uint32_t> state;
    for (Crowd* c : crowd) {
        const Vec3 p = c->Object().Position();
        for (int k = 0; k < 3; ++k) {
            uint32_t bits;
            std::memcpy(&bits, &p[k], sizeof bits);
            state.push_back(bits);
        }
        state.push_back(static_cast<uint32_t>(c->contacts));
    }
    // The objects go while their physics world is still registered, and the world is unregistered
    // before it dies: physics, declared after engine, is destroyed first.
    scene.DestroyAllNow();
    engine.RemoveSystem(&physics);
    return state;
}
} // namespace

TEST(DeterminismTest, TheSameCrowdEndsInTheSameState) {
    const std::vector<uint32_t> first = RunCrowd();
    const std::vector<uint32_t> second = RunCrowd();
    EXPECT_EQ(first, second);
    int contacts = 0;
    // A unit takes four words, x, y, z and contacts, so the counts sit at 3, 7, 11 and so on.
    for (size_t i = 3; i < first.size(); i += 4)
        contacts += static_cast<int>(first[i]);
    EXPECT_GT(contacts, UNITS); // the crowd really did meet
}
