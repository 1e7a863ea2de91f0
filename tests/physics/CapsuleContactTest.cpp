#include "physics/PhysicsScenes.h"
#include "platform/Physics.h"
#include "support/EngineTest.h"

#include <string>

namespace {
class CapsuleContactTest : public EngineTest {};

// A capsule body of radius 0.5 and height 2 at position, turned by rotation.
Rigidbody* MakeCapsule(Scene& scene, const Vec3& position, const Quat& rotation, int constraints) {
    GameObject* o = scene.CreateObject("Capsule");
    o->SetPosition(position);
    o->SetRotation(rotation);
    auto* body = o->AddComponent<Rigidbody>();
    body->SetConstraints(constraints);
    o->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    return body;
}
} // namespace

// Upright capsules on boxes take the short pair test, tilted ones Bullet's general one: either way they
// must come to rest on the box's top face, also when the box is turned or the capsule starts inside it.
TEST_F(CapsuleContactTest, ACapsuleRestsOnTheTopOfABoxHoweverBothAreTurned) {
    struct Case {
        const char* what;
        Quat floorRotation;
        Vec3 start;
        Quat capsuleRotation;
        int constraints;
        float restingHeight; // of the capsule's centre
    };
    const Quat upright(1, 0, 0, 0);
    const Case cases[] = {
        {"upright on a plain floor", upright, Vec3(0, 3, 0), upright, Rigidbody::FREEZE_ROTATION, 1.0f},
        {"upright on a floor turned about y", MathUtil::Euler(Vec3(0, 30, 0)), Vec3(2, 3, 1), upright,
         Rigidbody::FREEZE_ROTATION, 1.0f},
        {"upright on a floor whose z axis points up", MathUtil::Euler(Vec3(90, 0, 0)), Vec3(0, 3, 0), upright,
         Rigidbody::FREEZE_ROTATION, 1.0f},
        {"yaw free, as the crowd runs", upright, Vec3(0, 3, 0), upright,
         Rigidbody::FREEZE_ROTATION_X | Rigidbody::FREEZE_ROTATION_Z, 1.0f},
        {"started with its core inside the floor", upright, Vec3(0, 0.3f, 0), upright,
         Rigidbody::FREEZE_ROTATION, 1.0f},
        {"lying on its side", upright, Vec3(0, 2, 0), MathUtil::Euler(Vec3(0, 0, 90)),
         Rigidbody::FREEZE_ROTATION, 0.5f},
        {"tilted and free: it falls over and lies", upright, Vec3(0, 3, 0), MathUtil::Euler(Vec3(0, 0, 40)),
         Rigidbody::FREEZE_NONE, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetScene().Clear();
        Frames(1);
        // A thick floor, so that the turned one still has its top face at y = 0.
        GameObject* floor = MakeBox(GetScene(), "Floor", Vec3(0, -5, 0), Vec3(40, 10, 40));
        if (c.what == std::string("upright on a floor whose z axis points up"))
            floor->GetComponent<BoxCollider>()->SetSize(Vec3(40, 40, 10));
        floor->SetRotation(c.floorRotation);
        Rigidbody* body = MakeCapsule(GetScene(), c.start, c.capsuleRotation, c.constraints);
        Advance(4.0);
        EXPECT_NEAR(body->Object().Position().y, c.restingHeight, 0.03f);
        EXPECT_NEAR(body->Velocity().y, 0.0f, 0.05f);
    }
}

TEST_F(CapsuleContactTest, AnUprightCapsuleStopsAtAWallAndStaysUpright) {
    MakeFloor(GetScene());
    // A wall turned a quarter about y: its long side faces the capsule.
    GameObject* wall = MakeBox(GetScene(), "Wall", Vec3(3, 1.5f, 0), Vec3(8, 3, 1));
    wall->SetRotation(MathUtil::Euler(Vec3(0, 90, 0)));
    Rigidbody* body = MakeCapsule(GetScene(), Vec3(0, 1, 0), Quat(1, 0, 0, 0), Rigidbody::FREEZE_ROTATION);
    for (int i = 0; i < 120; ++i) {
        body->SetVelocity(Vec3(2, body->Velocity().y, 0));
        Frames(1);
    }
    // The wall's face is at x = 2.5; the capsule's side touches it.
    EXPECT_NEAR(body->Object().Position().x, 2.0f, 0.03f);
    EXPECT_NEAR(body->Object().Position().y, 1.0f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 1, 0), Vec3(1, 0, 0), 10.0f, hit));
    EXPECT_EQ(hit.object, &body->Object());
}
