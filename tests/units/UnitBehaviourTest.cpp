/*
 * Plays small levels in simulated time and checks what units do in them: reach the player, hunt
 * each other, change size and speed, sleep, and wait for their room. Most cases place units with
 * LoadUnits, which also enters the first room, then step time with Advance or RunUntil. Results
 * are read from positions, tags, states, the room's hostile count and log lines. Speeds are set
 * after loading, because the units do not exist before it. The handle case needs no level and
 * makes bare units in the scene.
 */
#include "game/GameController.h"
#include "platform/Animator.h"
#include "platform/Rigidbody.h"
#include "units/GroundEnemy.h"
#include "units/UnitFixture.h"
#include "units/UnitHandle.h"

namespace {
using S = EnemyStateEnum;
// UnitSpawn stores its state as an int, so these must stay equal to the values of the same states
// in EnemyStateEnum.
constexpr int ENEMY = 0, ALLY = 1, STUN = 3;
// Half the authored attack clip of the ground look.
constexpr double HALF_ATTACK = 0.3;

class UnitBehaviourTest : public UnitFixture {};
} // namespace

TEST_F(UnitBehaviourTest, AnEnemyTouchingThePlayerStopsTheRemoteAtOnceAndLosesHalfAnAttackLater) {
    LoadUnits({Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 2.2f))});
    // Without this check a remote that was off from the start would end the wait below at once.
    ASSERT_TRUE(_remote->IsEnable());
    ASSERT_TRUE(RunUntil([&] { return !_remote->IsEnable(); }, 300)) << "the unit never reached the player";
    EXPECT_EQ(AnimState(0), "Blob_Attack");
    // The whole mask is compared: height and tipping about x and z are locked, while sliding along
    // x and z and turning about y stay free.
    EXPECT_EQ(U(0).Object().GetComponent<Rigidbody>()->Constraints(),
              Rigidbody::FREEZE_POSITION_Y | Rigidbody::FREEZE_ROTATION_X | Rigidbody::FREEZE_ROTATION_Z);
    EXPECT_EQ(LogLinesWith("===> Lose Game"), 0);
    // The loss is due 0.3 s after contact. This stops at 0.25 s, before it, and the next step ends
    // at 0.35 s, after it, which leaves 0.05 s on either side for the frame step.
    Advance(HALF_ATTACK - 0.05);
    EXPECT_EQ(LogLinesWith("===> Lose Game"), 0);
    Advance(0.1);
    EXPECT_EQ(LogLinesWith("===> Lose Game"), 1);
}

TEST_F(UnitBehaviourTest, TwoUnitsTouchingThePlayerTogetherLoseTheLevelOnce) {
    // The same distance ahead and mirrored in x, so both arrive together and their attacks
    // overlap.
    LoadUnits({Unit(UnitVariant::Ground, ENEMY, Vec3(0.6f, 0, 2.2f)),
               Unit(UnitVariant::Ground, ENEMY, Vec3(-0.6f, 0, 2.2f))});
    ASSERT_TRUE(RunUntil([&] { return AnimState(0) == "Blob_Attack" && AnimState(1) == "Blob_Attack"; }, 300))
        << "both units should reach the player";
    // Well past the 0.3 s at which each blow lands, so a second loss would be in the log by now.
    Advance(1.0);
    EXPECT_EQ(LogLinesWith("===> Lose Game"), 1);
}

TEST_F(UnitBehaviourTest, AnAllyHuntsTheNearestHostileUnitThenTheNextThenStops) {
    // The targets stand on opposite sides, 3 away at +x and 5 away at -x, so the sign of the
    // ally's movement tells which one it chose.
    LoadUnits({Unit(UnitVariant::Ground, ALLY, Vec3(0, 0, 10)),
               Unit(UnitVariant::Ground, ENEMY, Vec3(3, 0, 10)),
               Unit(UnitVariant::Ground, ENEMY, Vec3(-5, 0, 10))});
    // Held still, so the distances of 3 and 5 do not change while the ally makes its choice.
    U(1).SetCurrentSpeed(0.0f);
    U(2).SetCurrentSpeed(0.0f);
    Vec3 start = U(0).Object().Position();
    Advance(0.5);
    EXPECT_GT(U(0).Object().Position().x, start.x + 0.2f) << "it walks to the one at 3";

    // Kills the nearer unit directly instead of waiting for the ally. The dead unit is switched
    // off but keeps its index in the registry's list, so U(2) still means the one at -5.
    U(1).GetAttacked();
    EXPECT_FALSE(U(1).Object().ActiveSelf());
    EXPECT_EQ(Hostile(), 1u);
    // Measured from where the ally stood at the kill, since it has already walked towards +x.
    Vec3 turn = U(0).Object().Position();
    Advance(0.8);
    EXPECT_LT(U(0).Object().Position().x, turn.x - 0.2f) << "then to the one left";

    // This time the ally has to land the blow itself. The limit of 900 turns a hunt that never
    // ends into a failure.
    ASSERT_TRUE(RunUntil([&] { return !U(2).Object().ActiveSelf(); }, 900)) << "the attack never landed";
    EXPECT_EQ(Hostile(), 0u);
    EXPECT_EQ(LogLinesWith("Clear Room"), 1);
    Vec3 still = U(0).Object().Position();
    Advance(0.5);
    EXPECT_LT(glm::distance(U(0).Object().Position(), still), 0.05f) << "with no hostile unit left it stands";
}

// What an ally's blow holds on to while it swings: it finds its unit while the unit lives, and nothing
// once it is freed, even when a new unit is made in its memory or takes its seat.
TEST_F(UnitBehaviourTest, AHandleFindsItsUnitWhileItLivesAndNeverTheOneAfterIt) {
    auto make = [&] { return GetScene().CreateObject("Unit")->AddComponent<GroundEnemy>(); };
    Enemy* first = make();
    const UnitHandle handle = UnitHandle::Of(*first);
    // Read now, because the unit is gone by the time the seat is compared.
    const uint32_t seat = first->HandleSeat();
    EXPECT_EQ(handle.Get(), first);
    EXPECT_EQ(UnitHandle().Get(), nullptr);
    GetScene().Destroy(&first->Object());
    EXPECT_EQ(handle.Get(), first) << "destroyed objects live to the end of the frame";
    // Passes the end of the frame, when the destroyed unit is really freed.
    Advance(0.05);
    EXPECT_EQ(handle.Get(), nullptr);
    Enemy* next = make();
    // With the seat reused, its number alone cannot tell the old unit from the new one, yet the
    // old handle must still give null.
    EXPECT_EQ(next->HandleSeat(), seat) << "the seat is taken again";
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(UnitHandle::Of(*next).Get(), next);
}

TEST_F(UnitBehaviourTest, AnAllyWalksThroughAStunnedUnitWithoutHurtingIt) {
    // The stunned unit stands on the straight line between the ally at z 8 and its target at z 14.
    LoadUnits({Unit(UnitVariant::Ground, ALLY, Vec3(0, 0, 8)),
               Unit(UnitVariant::Ground, STUN, Vec3(0, 0, 9.3f)),
               Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 14))});
    U(2).SetCurrentSpeed(0.0f);
    Advance(2.0);
    EXPECT_TRUE(U(1).Object().ActiveSelf());
    EXPECT_EQ(U(1).Object().Tag(), "Not_Enemy");
    EXPECT_EQ(U(1).CurrentState(), S::Stun);
}

TEST_F(UnitBehaviourTest, VolumePressesAimAtClampedScalesAndClampTheSpeed) {
    struct Case {
        float start;
        float amount; // above 0: volume up
        std::vector<float> targets;
    };
    // The first case adds up without a clamp. The others hit the limits: 0.4 - 0.2 would be 0.2
    // but stops at 0.3, and 4.9 + 0.2 would be 5.1 but stops at 5.0.
    const Case cases[] = {
        {1.0f, 0.2f, {1.2f, 1.4f, 1.6f, 1.8f}}, {0.4f, -0.2f, {0.3f}}, {4.9f, 0.2f, {5.0f}}};
    LoadUnits({Unit(UnitVariant::Ground, STUN, Vec3(0, 0, 12))});
    Enemy& e = U(0);
    for (const Case& c : cases) {
        e.Object().SetLocalScale(Vec3(c.start));
        for (float target : c.targets) {
            // Presses within a case build on each other, so the squash is measured from the size
            // just before this press. From 1.0 the unit dips to 0.7 and ends at 1.2; the next
            // press dips to 0.84 and ends at 1.4.
            float before = e.Object().LocalScale().x;
            if (c.amount > 0)
                e.IncreaseScale(c.amount, 0.2f);
            else
                e.DecreaseScale(-c.amount, 0.2f);
            Advance(0.15);
            EXPECT_NEAR(e.Object().LocalScale().x, before * 0.7f, 0.03f) << "the squash first";
            Advance(0.2);
            EXPECT_NEAR(e.Object().LocalScale().x, target, 1e-3f) << "from " << c.start;
        }
    }
    // Growing slows the unit by the second argument: 1.0 falls by 0.2 a press to 0.2, and the
    // fifth press stays at that floor. The amount of 0 leaves size out of it, and the speed is
    // read with no time passed.
    const std::vector<float> slower = {0.8f, 0.6f, 0.4f, 0.2f, 0.2f};
    e.SetCurrentSpeed(1.0f);
    for (float speed : slower) {
        e.IncreaseScale(0.0f, 0.2f);
        EXPECT_NEAR(e.CurrentSpeed(), speed, 1e-5f);
    }
    // Shrinking speeds it up: 0.5 + 0.7 is 1.2, then 1.9, and the third press would give 2.6 but
    // stops at 2.0.
    const std::vector<float> faster = {1.2f, 1.9f, 2.0f};
    e.SetCurrentSpeed(0.5f);
    e.DecreaseScale(0.0f, 0.7f);
    EXPECT_NEAR(e.CurrentSpeed(), faster[0], 1e-5f);
    e.DecreaseScale(0.0f, 0.7f);
    EXPECT_NEAR(e.CurrentSpeed(), faster[1], 1e-5f);
    e.DecreaseScale(0.0f, 0.7f);
    EXPECT_NEAR(e.CurrentSpeed(), faster[2], 1e-5f);
}

TEST_F(UnitBehaviourTest, SleepTakesAUnitOutOfItsRoomAndWakingCountsItAgain) {
    LoadUnits({Unit(UnitVariant::Ground, ENEMY, Vec3(-2, 0, 14)),
               Unit(UnitVariant::Ground, ENEMY, Vec3(2, 0, 14))});
    ASSERT_EQ(Hostile(), 2u);
    // One call toggles both ways. The count, tag, face and sound are read before a frame runs, so
    // they must change inside the call.
    U(0).SleepOrAwake();
    EXPECT_TRUE(U(0).IsSleep());
    EXPECT_EQ(Hostile(), 1u);
    EXPECT_EQ(U(0).Object().Tag(), "Not_Enemy");
    EXPECT_EQ(U(0).CurrentFace()->name, "Face_sleep");
    EXPECT_EQ(JustStarted("TurnOffOn"), 1);
    Vec3 asleepAt = U(0).Object().Position();
    Advance(0.5);
    EXPECT_LT(glm::distance(U(0).Object().Position(), asleepAt), 0.05f) << "a sleeping unit stands";

    U(0).SleepOrAwake();
    EXPECT_EQ(Hostile(), 2u);
    EXPECT_EQ(U(0).Object().Tag(), "Enemy");
    EXPECT_EQ(JustStarted("Enemy"), 1);

    // Putting the last hostile units to sleep clears the room just as killing them would, and with
    // a single room that wins the level.
    U(0).SleepOrAwake();
    U(1).SleepOrAwake();
    EXPECT_EQ(Hostile(), 0u);
    EXPECT_EQ(LogLinesWith("Clear Room"), 1);
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1);
}

TEST_F(UnitBehaviourTest, UnitsOfARoomNotYetEnteredWaitWhereTheyStand) {
    // The second room's stop point is at z 30, so the units at z 36 belong to a room the player
    // has not reached. One walks and one flies, as both kinds must wait.
    LoadUnits({Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 12)),
               Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 36), 2),
               Unit(UnitVariant::Fly, ENEMY, Vec3(2, 2, 36), 2)},
              2);
    // Keeps the first room's unit from walking to the player and losing the level during the two
    // seconds.
    U(0).SetCurrentSpeed(0.0f);
    Vec3 ground = U(1).Object().Position(), flyer = U(2).Object().Position();
    Advance(2.0);
    EXPECT_LT(glm::distance(U(1).Object().Position(), ground), 0.05f);
    EXPECT_LT(glm::distance(U(2).Object().Position(), flyer), 0.05f);
    EXPECT_EQ(Hostile(2), 2u) << "counted in their room all the same";
}
