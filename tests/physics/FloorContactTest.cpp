#include "physics/PhysicsScenes.h"
#include "platform/Physics.h"
#include "support/EngineTest.h"

#include <cmath>

// Upright capsules standing on a box's top face (the crowd on its floor) have that contact worked out
// beside Bullet's solver; what they do must stay what a contact does: hold them up, rub, report, let go.
namespace {
class FloorContactTest : public EngineTest {
protected:
    // A yaw-only capsule of radius 0.5 and height 2, as the units are.
    Rigidbody* MakeStander(const Vec3& position, int layer = 0) {
        GameObject* o = GetScene().CreateObject("Stander");
        o->SetLayer(layer);
        o->SetPosition(position);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetConstraints(Rigidbody::FREEZE_ROTATION_X | Rigidbody::FREEZE_ROTATION_Z);
        o->AddComponent<CapsuleCollider>(0.5f, 2.0f);
        return body;
    }

    int FloorContacts(const ContactRecorder& recorder, const GameObject* floor) const {
        int count = 0;
        for (const SeenContact& c : recorder.contacts)
            if (c.other == floor) {
                ++count;
                EXPECT_NEAR(c.normal.y, 1.0f, 1e-4f);
            }
        return count;
    }
};
} // namespace

TEST_F(FloorContactTest, ALandingIsReportedOnceAndTheFloorsFrictionStopsASlide) {
    GameObject* floor = MakeFloor(GetScene());
    Rigidbody* body = MakeStander(Vec3(0, 3, 0));
    auto* recorder = body->Object().AddComponent<ContactRecorder>();
    Advance(2.0);
    EXPECT_NEAR(body->Object().Position().y, 1.0f, 0.01f);
    EXPECT_EQ(FloorContacts(*recorder, floor), 1);

    // Each body's friction is 0.5 and a contact's is their product: the slide slows by 0.25 g until it
    // stops, v^2 / (2 * 0.25 * g) = 1.83 m further on.
    body->SetVelocity(Vec3(3, 0, 0));
    Advance(2.0);
    EXPECT_NEAR(body->Object().Position().x, 9.0f / (2.0f * 0.25f * 9.81f), 0.15f);
    EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 0.01f);
    EXPECT_NEAR(body->Object().Position().y, 1.0f, 0.01f);
    EXPECT_EQ(FloorContacts(*recorder, floor), 1) << "resting and sliding are one contact";
}

TEST_F(FloorContactTest, AThrownCapsuleLeavesTheFloorAndLandsAgain) {
    GameObject* floor = MakeFloor(GetScene());
    Rigidbody* body = MakeStander(Vec3(0, 1, 0));
    auto* recorder = body->Object().AddComponent<ContactRecorder>();
    Advance(0.5);
    ASSERT_EQ(FloorContacts(*recorder, floor), 1);
    body->AddExplosionForce(8.0f, Vec3(-1, 1, 0), 5.0f, 2.0f, ForceMode::Impulse);
    float highest = 0.0f;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        highest = std::max(highest, body->Object().Position().y);
    }
    EXPECT_GT(highest, 1.5f) << "the floor must not hold a body that is thrown up";
    EXPECT_GT(body->Object().Position().x, 0.5f);
    Advance(3.0);
    EXPECT_NEAR(body->Object().Position().y, 1.0f, 0.01f);
    EXPECT_EQ(FloorContacts(*recorder, floor), 2) << "the landing is a new contact";
}

TEST_F(FloorContactTest, StandersPushEachOtherAndFallThroughAFloorWhoseLayerTheyIgnore) {
    constexpr int CROWD = 6, GROUND = 7;
    MakeFloor(GetScene(), GROUND);
    Rigidbody* walker = MakeStander(Vec3(0, 1, 0), CROWD);
    Rigidbody* standing = MakeStander(Vec3(1.5f, 1, 0), CROWD);
    for (int f = 0; f < 90; ++f) {
        walker->SetVelocity(Vec3(2, walker->Velocity().y, 0));
        Frames(1);
    }
    EXPECT_GT(standing->Object().Position().x, 2.5f) << "the walker pushes the one standing";
    EXPECT_LT(standing->Object().Position().x - walker->Object().Position().x, 1.01f);
    for (Rigidbody* b : {walker, standing})
        EXPECT_NEAR(b->Object().Position().y, 1.0f, 0.01f);

    Physics::IgnoreLayerCollision(CROWD, GROUND);
    Advance(0.5);
    for (Rigidbody* b : {walker, standing})
        EXPECT_LT(b->Object().Position().y, 0.0f);
    Physics::IgnoreLayerCollision(CROWD, GROUND, false);
}
