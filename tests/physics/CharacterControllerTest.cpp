/*
 * Moves a character controller with a small component that falls, hops and runs, and checks its
 * landings, its slide along walls, what it passes through and the contacts it shares with units.
 * MakePlayer joins the two on one object; from then on each Update makes one Move and records
 * landings and the lowest and highest position. Tests set the direction, let time pass and read
 * these records or the position.
 */
#include "platform/CharacterController.h"
#include "physics/PhysicsScenes.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "support/EngineTest.h"

namespace {
// The player's run: gravity, and a hop on every ground contact.
class Hopper : public Component {
public:
    static constexpr float GRAVITY = -9.81f;
    static constexpr float JUMP = 1.5f;
    CharacterController* controller = nullptr;
    Vec3 direction{0.0f};
    float speed = 3.0f;
    float yVelocity = 0.0f;
    int landings = 0;
    // The two extremes start beyond any real height, the wrong way round, so the first update
    // replaces both.
    float lowest = 1e9f;
    float highest = -1e9f;

    void Update() override {
        const float dt = Time::DeltaTime();
        yVelocity += GRAVITY * dt;
        // Read before this frame's Move, so it tells of the ground met earlier. The speed is set,
        // not added to, so each hop is equally high however fast the fall was.
        if (controller->IsGrounded()) {
            yVelocity = JUMP;
            ++landings;
        }
        controller->Move(Vec3(direction.x * speed * dt, yVelocity * dt, direction.z * speed * dt));
        lowest = std::min(lowest, Object().Position().y);
        highest = std::max(highest, Object().Position().y);
    }
};

class CharacterControllerTest : public EngineTest {
protected:
    Hopper* MakePlayer(const Vec3& position) {
        GameObject* o = GetScene().CreateObject("Player");
        o->SetPosition(position);
        auto* cc = o->AddComponent<CharacterController>();
        cc->SetCenter(Vec3(0, 1, 0)); // feet at the object's origin
        auto* hopper = o->AddComponent<Hopper>();
        hopper->controller = cc;
        return hopper;
    }
};
} // namespace

TEST_F(CharacterControllerTest, FallsToTheFloorThenHopsOnEveryGroundContact) {
    MakeFloor(GetScene());
    Hopper* player = MakePlayer(Vec3(0, 2, 0));
    Advance(1.0);
    EXPECT_GE(player->landings, 1);
    // Forgets the first drop from height 2, so that the extremes describe the hops alone.
    player->lowest = 1e9f;
    player->highest = -1e9f;
    const int before = player->landings;
    Advance(2.0);
    // A hop of 1.5 units per second lasts about 0.3 s, so two seconds hold several.
    EXPECT_GE(player->landings - before, 4);
    EXPECT_GT(player->lowest, -0.01f);
    EXPECT_LT(player->lowest, 0.05f);
    // A hop at 1.5 rises 1.5 * 1.5 / (2 * 9.81), about 0.115, which lies between the two limits.
    EXPECT_GT(player->highest, 0.08f);
    EXPECT_LT(player->highest, 0.2f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItRunsInto) {
    MakeFloor(GetScene());
    MakeBox(GetScene(), "Wall", Vec3(2.5f, 1, 0), Vec3(1, 4, 40));
    Hopper* player = MakePlayer(Vec3(0, 0.05f, 0));
    // At speed 3 the diagonal gives about 2.1 along each axis, so two free seconds cover 4.2 in z;
    // passing 3.5 shows that the wall takes away only the x part.
    player->direction = glm::normalize(Vec3(1, 0, 1));
    Advance(2.0);
    const Vec3 p = player->Object().Position();
    EXPECT_LT(p.x, 1.5f + 1e-3f); // the wall's face minus the radius
    EXPECT_GT(p.x, 1.4f);
    EXPECT_GT(p.z, 3.5f); // kept going along the wall
    EXPECT_GT(player->lowest, -0.01f);
}

TEST_F(CharacterControllerTest, IgnoresItsOwnChildrenAndTriggers) {
    MakeFloor(GetScene());
    Hopper* player = MakePlayer(Vec3(0, 0.05f, 0));
    GameObject* remote = MakeBox(GetScene(), "Remote", Vec3(0), Vec3(0.5f));
    remote->SetParent(&player->Object(), false);
    // Sits just ahead of the player in the running direction, where it would block each step if
    // children counted.
    remote->SetLocalPosition(Vec3(0, 1, 0.8f));
    GameObject* gate = MakeBox(GetScene(), "Gate", Vec3(0, 1, 3), Vec3(4, 2, 0.5f));
    gate->GetComponent<BoxCollider>()->SetTrigger(true);
    player->direction = Vec3(0, 0, 1);
    Advance(2.0);
    // Unhindered, two seconds at speed 3 reach about 6; a solid gate would have stopped the player
    // before z = 3.
    EXPECT_GT(player->Object().Position().z, 5.0f);
}

TEST_F(CharacterControllerTest, AUnitWalkingIntoThePlayerReportsOneContactUnlessTheLayersAreApart) {
    constexpr int PLAYER = 3;
    constexpr int UNIT = 6;
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart);
        GetScene().Clear();
        Frames(1);
        Physics::IgnoreLayerCollision(PLAYER, UNIT, apart);
        MakeFloor(GetScene());
        Hopper* player = MakePlayer(Vec3(0, 0.05f, 0));
        player->Object().SetLayer(PLAYER);
        // Stays on the player while both units come, so it collects 2 contacts where each unit's
        // own recorder has 1.
        auto* playerSeen = player->Object().AddComponent<ContactRecorder>();
        for (const bool kinematic : {true, false}) {
            Rigidbody* unit = MakeBall(GetScene(), kinematic ? "Walker" : "Roller",
                                       Vec3(kinematic ? 3 : -3, 1, 0), UNIT, kinematic);
            unit->SetUseGravity(false);
            auto* unitSeen = unit->Object().AddComponent<ContactRecorder>();
            const float side = kinematic ? 1.0f : -1.0f;
            for (int step = 0; step < 60; ++step) {
                // The unit closes in by 0.05 a step and stays at 0.7 for the last steps. That is
                // less than the two radii of 0.5 together, so it keeps pressing, which must not
                // report a second contact.
                unit->MovePosition(
                    Vec3(side * std::max(0.7f, 3.0f - 0.05f * static_cast<float>(step)), 1, 0));
                Frames(1);
            }
            EXPECT_EQ(unitSeen->contacts.size(), apart ? 0u : 1u);
            if (!unitSeen->contacts.empty()) {
                EXPECT_EQ(unitSeen->contacts[0].layer, PLAYER);
            }
        }
        EXPECT_EQ(playerSeen->contacts.size(), apart ? 0u : 2u);
    }
}
