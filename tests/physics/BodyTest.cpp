/*
 * Steps small physics scenes and checks how rigid bodies answer to frozen axes, gravity,
 * explosions, offset colliders and values that are not numbers. Helpers place the bodies, a test
 * changes their settings or pushes them, and Frames or Advance must then run before positions and
 * speeds show the effect. Tests that loop over cases clear away the bodies of one case before the
 * next, so that they cannot disturb it.
 */
#include "physics/PhysicsScenes.h"
#include "platform/Physics.h"
#include "support/EngineTest.h"

#include <cmath>
#include <functional>

namespace {
class BodyTest : public EngineTest {};
} // namespace

TEST_F(BodyTest, FrozenAxesHoldWhileAKinematicBodyPushesThrough) {
    struct Case {
        int constraints;
        bool xHolds;
        bool yHolds;
        bool rotationHolds;
    };
    const Case cases[] = {
        {Rigidbody::FREEZE_NONE, false, false, false},
        {Rigidbody::FREEZE_POSITION_X, true, false, false},
        {Rigidbody::FREEZE_POSITION_Y | Rigidbody::FREEZE_ROTATION, false, true, true},
        {Rigidbody::FREEZE_ALL, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constraints);
        GetScene().Clear();
        Frames(1);
        GameObject* target = GetScene().CreateObject("Target");
        auto* body = target->AddComponent<Rigidbody>();
        target->AddComponent<BoxCollider>(Vec3(1));
        // Without gravity the pusher is the only thing that can move the target, so a change in y
        // comes from the hit.
        body->SetUseGravity(false);
        // Replaced at run time, after the body joined the world.
        body->SetConstraints(c.constraints);
        // The ball is 0.3 off the target's centre in y and z, so the hit also shifts it in height
        // and turns it instead of only pushing along x.
        Rigidbody* pusher = MakeBall(GetScene(), "Pusher", Vec3(-3, 0.3f, 0.3f), 0, true);
        for (int step = 0; step < 40; ++step) {
            // Goes from x = -3 to 2.85 in steps of 0.15, right through the target's place at the
            // origin.
            pusher->MovePosition(Vec3(-3.0f + 0.15f * static_cast<float>(step), 0.3f, 0.3f));
            Frames(1);
        }
        Advance(0.3);
        const Vec3 p = target->Position();
        // Compared exactly: a frozen axis may not drift at all, and where the row says false the
        // body must really have moved.
        EXPECT_EQ(p.x == 0.0f, c.xHolds) << p.x;
        EXPECT_EQ(p.y == 0.0f, c.yHolds) << p.y;
        EXPECT_EQ(MathUtil::Angle(target->Rotation(), Quat(1, 0, 0, 0)) < 0.01f, c.rotationHolds);
    }
}

TEST_F(BodyTest, GravitySwitchAndFrozenHeight) {
    Rigidbody* falling = MakeBall(GetScene(), "Falling", Vec3(0, 10, 0));
    Rigidbody* floating = MakeBall(GetScene(), "Floating", Vec3(5, 10, 0));
    floating->SetUseGravity(false);
    Rigidbody* held = MakeBall(GetScene(), "Held", Vec3(10, 10, 0));
    held->SetConstraints(Rigidbody::FREEZE_POSITION_Y);
    Advance(1.0);
    // Free fall for one second covers about 4.9, so the ball is near 5.1; the tolerance takes up
    // the error of stepping.
    EXPECT_NEAR(falling->Object().Position().y, 10.0f - 0.5f * 9.81f, 0.3f);
    EXPECT_FLOAT_EQ(floating->Object().Position().y, 10.0f);
    EXPECT_FLOAT_EQ(held->Object().Position().y, 10.0f);

    // The body has been hanging still, and must start to fall when gravity comes back: about 1.2
    // in half a second, to below 9.
    floating->SetUseGravity(true);
    Advance(0.5);
    EXPECT_LT(floating->Object().Position().y, 9.0f);
}

TEST_F(BodyTest, ExplosionPushesBodiesAwayWithinItsRadius) {
    Physics::SetGravity(Vec3(0));
    const Vec3 centre(0, 0, 0);
    const Vec3 places[] = {{2, 0, 0}, {-1, 0, 1}, {0, 0, -3}, {0, 2, 0}};
    std::vector<Rigidbody*> bodies;
    for (const Vec3& p : places)
        bodies.push_back(MakeBall(GetScene(), "Near", p));
    Rigidbody* outside = MakeBall(GetScene(), "Outside", Vec3(20, 0, 0));
    for (Rigidbody* b : bodies)
        b->AddExplosionForce(500.0f, centre, 10.0f);
    outside->AddExplosionForce(500.0f, centre, 10.0f);
    Advance(0.2);
    for (size_t i = 0; i < bodies.size(); ++i) {
        // Projected on the line away from the centre, so movement in a wrong direction does not
        // count.
        const Vec3 moved = bodies[i]->Object().Position() - places[i];
        EXPECT_GT(glm::dot(moved, glm::normalize(places[i] - centre)), 0.5f) << i;
    }
    // Closer bodies are pushed harder.
    EXPECT_GT(glm::length(bodies[1]->Velocity()), glm::length(bodies[2]->Velocity()));
    // At distance 20 it is outside the radius of 10, so it may not move even slightly.
    EXPECT_EQ(outside->Object().Position(), Vec3(20, 0, 0));

    // Lowering the centre throws a body level with it upwards too.
    Rigidbody* level = MakeBall(GetScene(), "Level", Vec3(0, 0, 5));
    // The last argument lowers the centre by 2, to (0, -2, 3). The line from there to the body
    // rises 2 and goes out 2, hence the checks on both y and z.
    level->AddExplosionForce(500.0f, Vec3(0, 0, 3), 10.0f, 2.0f);
    Advance(0.1);
    EXPECT_GT(level->Velocity().y, 1.0f);
    EXPECT_GT(level->Velocity().z, 1.0f);
}

TEST_F(BodyTest, ABodyWithAnOffsetColliderRestsOnItsFeet) {
    MakeFloor(GetScene());
    GameObject* unit = GetScene().CreateObject("Unit");
    unit->SetPosition(Vec3(0, 3, 0));
    auto* body = unit->AddComponent<Rigidbody>();
    body->SetConstraints(Rigidbody::FREEZE_ROTATION);
    // A height of 2 centred at y = 1 spans 0 to 2, which puts the object's origin at the feet and
    // the resting height at 0.
    unit->AddComponent<CapsuleCollider>(0.5f, 2.0f)->SetCenter(Vec3(0, 1, 0));
    Advance(2.0);
    EXPECT_NEAR(unit->Position().y, 0.0f, 0.03f);

    // Growing the object grows its collider: it stands taller on the same feet.
    unit->SetLocalScale(Vec3(2.0f));
    Advance(1.0);
    EXPECT_NEAR(unit->Position().y, 0.0f, 0.05f);
    RaycastHit hit;
    // The ray at 2.5 would pass over the unscaled capsule, which is 2 tall. Doubled, its radius is
    // 1, so the ray from x = -5 meets the side at x = -1, after 4.
    ASSERT_TRUE(Physics::Raycast(Vec3(-5, 2.5f, 0), Vec3(1, 0, 0), 10.0f, hit));
    EXPECT_EQ(hit.object, unit);
    EXPECT_NEAR(hit.distance, 4.0f, 0.05f);
}

TEST_F(BodyTest, ValuesThatAreNotNumbersAreDroppedAndTheWorldGoesOn) {
    const float nan = std::nanf("");
    struct Case {
        // Also the text looked for in the log, so it has to match the wording of the message.
        const char* what;
        std::function<void(Rigidbody&)> act;
    };
    const Case cases[] = {
        {"MovePosition", [&](Rigidbody& b) { b.MovePosition(Vec3(nan, 0, 0)); }},
        {"MoveRotation", [&](Rigidbody& b) { b.MoveRotation(Quat(nan, 0, 0, 0)); }},
        {"AddForce", [&](Rigidbody& b) { b.AddForce(Vec3(0, nan, 0)); }},
        {"SetVelocity", [&](Rigidbody& b) { b.SetVelocity(Vec3(0, 0, nan)); }},
        {"a transform", [&](Rigidbody& b) { b.Object().SetPosition(Vec3(nan)); }},
    };
    MakeFloor(GetScene());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rigidbody* ball = MakeBall(GetScene(), c.what, Vec3(0, 3, 0));
        Frames(2);
        c.act(*ball);
        Advance(1.5);
        EXPECT_GE(LogLinesWith(c.what), 1);
        // A healthy ball dropped afterwards must still come to rest at its radius, 0.5, and be
        // found by a ray, which shows that both stepping and queries go on.
        Rigidbody* probe = MakeBall(GetScene(), "Probe", Vec3(5, 2, 0));
        Advance(1.5);
        EXPECT_NEAR(probe->Object().Position().y, 0.5f, 0.05f);
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(Vec3(5, 5, 0), Vec3(0, -1, 0), 10.0f, hit));
        GetScene().Destroy(&ball->Object());
        GetScene().Destroy(&probe->Object());
        Frames(1);
    }
}
