#include "physics/PhysicsScenes.h"
#include "platform/Physics.h"
#include "support/EngineTest.h"

namespace {
constexpr int PLAYER = 3;
constexpr int UNIT = 6;
constexpr int BOSS = 7;

class ContactTest : public EngineTest {};
} // namespace

TEST_F(ContactTest, OneEnterPerNewContactOnEveryComponentOfBothObjects) {
    GameObject* wall = MakeBox(GetScene(), "Wall", Vec3(3, 0, 0), Vec3(1, 4, 4), BOSS);
    wall->SetTag("Enemy");
    auto* wallSeen = wall->AddComponent<ContactRecorder>();
    Rigidbody* mover = MakeBall(GetScene(), "Mover", Vec3(0), UNIT, true);
    auto* first = mover->Object().AddComponent<ContactRecorder>();
    auto* second = mover->Object().AddComponent<ContactRecorder>();

    // Walk into the wall and keep pressing against it for a second.
    for (int step = 0; step < 60; ++step) {
        const float x = std::min(2.0f, 0.1f * static_cast<float>(step));
        mover->MovePosition(Vec3(x, 0, 0));
        Frames(1);
    }
    ASSERT_EQ(first->contacts.size(), 1u);
    ASSERT_EQ(second->contacts.size(), 1u);
    EXPECT_EQ(first->contacts[0].other, wall);
    EXPECT_EQ(first->contacts[0].layer, BOSS);
    EXPECT_EQ(first->contacts[0].tag, "Enemy");
    EXPECT_LT(first->contacts[0].normal.x, -0.9f); // pointing back at the mover
    ASSERT_EQ(wallSeen->contacts.size(), 1u);
    EXPECT_EQ(wallSeen->contacts[0].other, &mover->Object());
    EXPECT_EQ(wallSeen->contacts[0].layer, UNIT);
    EXPECT_EQ(wallSeen->contacts[0].tag, "Untagged");

    // Backing off and coming again is a new contact.
    mover->MovePosition(Vec3(0, 0, 0));
    Frames(3);
    mover->MovePosition(Vec3(2, 0, 0));
    Frames(3);
    EXPECT_EQ(first->contacts.size(), 2u);
    EXPECT_EQ(wallSeen->contacts.size(), 2u);
}

TEST_F(ContactTest, TriggersNeitherBlockNorReport) {
    GameObject* gate = MakeBox(GetScene(), "Gate", Vec3(0, 2, 0), Vec3(4, 1, 4));
    gate->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* gateSeen = gate->AddComponent<ContactRecorder>();
    MakeFloor(GetScene());
    Rigidbody* ball = MakeBall(GetScene(), "Ball", Vec3(0, 4, 0));
    auto* ballSeen = ball->Object().AddComponent<ContactRecorder>();
    Advance(2.0);
    EXPECT_NEAR(ball->Object().Position().y, 0.5f, 0.05f); // fell through the gate onto the floor
    EXPECT_TRUE(gateSeen->contacts.empty());
    ASSERT_EQ(ballSeen->contacts.size(), 1u);
    EXPECT_EQ(ballSeen->contacts[0].other->name, "Floor");
}

TEST_F(ContactTest, IgnoredLayersPassThroughEachOther) {
    struct Case {
        bool ignore;
        bool rests;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.ignore);
        GetScene().Clear();
        Frames(1);
        Physics::IgnoreLayerCollision(PLAYER, UNIT, c.ignore);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(UNIT, PLAYER), c.ignore);
        MakeFloor(GetScene(), PLAYER);
        Rigidbody* ball = MakeBall(GetScene(), "Ball", Vec3(0, 2, 0), UNIT);
        auto* seen = ball->Object().AddComponent<ContactRecorder>();
        Advance(1.5);
        EXPECT_EQ(ball->Object().Position().y > 0.4f, c.rests);
        EXPECT_EQ(seen->contacts.size(), c.rests ? 1u : 0u);
    }
}

// A body put on another layer during play touches by its new layer from the next step on, also while it
// is resting on something: a ball moved onto a layer apart from the floor's drops through it, and one
// moved back lands on it again.
TEST_F(ContactTest, ABodyMovedToAnotherLayerTouchesByItsNewLayer) {
    Physics::IgnoreLayerCollision(PLAYER, UNIT, true);
    MakeFloor(GetScene(), PLAYER);
    Rigidbody* ball = MakeBall(GetScene(), "Ball", Vec3(0, 0.5f, 0));
    auto* seen = ball->Object().AddComponent<ContactRecorder>();
    Advance(0.5);
    ASSERT_NEAR(ball->Object().Position().y, 0.5f, 0.05f);
    ASSERT_EQ(seen->contacts.size(), 1u);

    ball->Object().SetLayer(UNIT);
    Advance(0.5);
    EXPECT_LT(ball->Object().Position().y, -0.2f) << "it should have dropped through the floor";

    ball->Object().SetLayer(0);
    ball->Object().SetPosition(Vec3(0, 2, 0));
    Advance(1.5);
    EXPECT_NEAR(ball->Object().Position().y, 0.5f, 0.05f);
    EXPECT_EQ(seen->contacts.size(), 2u);

    // Layers switched apart elsewhere, or a move to a layer that still touches the floor, leave the
    // resting contact as it is: nothing new to report.
    Physics::IgnoreLayerCollision(0, BOSS, true);
    Frames(3);
    ball->Object().SetLayer(BOSS + 1);
    Advance(0.5);
    EXPECT_NEAR(ball->Object().Position().y, 0.5f, 0.05f);
    EXPECT_EQ(seen->contacts.size(), 2u);
    Physics::IgnoreLayerCollision(0, BOSS, false);
    Physics::IgnoreLayerCollision(PLAYER, UNIT, false);
}

TEST_F(ContactTest, SwitchingContactsBackOnTouchesBodiesAlreadyOverlapping) {
    Physics::IgnoreLayerCollision(PLAYER, UNIT, true);
    GameObject* player = MakeBox(GetScene(), "Player", Vec3(0), Vec3(1, 2, 1), PLAYER);
    auto* playerSeen = player->AddComponent<ContactRecorder>();
    Rigidbody* unit = MakeBall(GetScene(), "Unit", Vec3(0.6f, 0, 0), UNIT, true);
    Advance(0.5);
    EXPECT_TRUE(playerSeen->contacts.empty());

    Physics::IgnoreLayerCollision(PLAYER, UNIT, false);
    Frames(2);
    ASSERT_EQ(playerSeen->contacts.size(), 1u);
    EXPECT_EQ(playerSeen->contacts[0].other, &unit->Object());

    // Off and on again while still overlapping: a fresh contact.
    Physics::IgnoreLayerCollision(PLAYER, UNIT, true);
    Frames(2);
    Physics::IgnoreLayerCollision(PLAYER, UNIT, false);
    Frames(2);
    EXPECT_EQ(playerSeen->contacts.size(), 2u);
}

TEST_F(ContactTest, DestroyedBodiesStopColliding) {
    GameObject* floor = MakeFloor(GetScene());
    Rigidbody* ball = MakeBall(GetScene(), "Ball", Vec3(0, 0.5f, 0));
    Advance(0.5);
    EXPECT_NEAR(ball->Object().Position().y, 0.5f, 0.05f);
    GetScene().Destroy(floor);
    Advance(1.0);
    EXPECT_LT(ball->Object().Position().y, -1.0f);
}
