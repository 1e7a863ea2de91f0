#include "UnitFixture.h"

#include "units/SpeakerEnemy.h"
#include "units/SummonerEnemy.h"

// How rooms open and close with real units: summons that land late, passed rooms, speakers in calm
// states and units that wait for their room.
namespace {
using S = EnemyStateEnum;
constexpr int ENEMY = 0, STUN = 3;

class RoomFlowTest : public UnitFixture {
protected:
    bool Listed(int room, const Enemy& unit) const {
        const std::vector<Enemy*>& list = _registry->ListEnemyInRoom(room);
        return std::find(list.begin(), list.end(), &unit) != list.end();
    }
};
} // namespace

// The soft lock of a summoner put to sleep mid-summon: its summon lands after the room was cleared.
TEST_F(RoomFlowTest, ASummonLandingAfterItsRoomWasClearedCountsInTheNextRoomAndTheLevelIsWon) {
    UnitSpawn summoner = Unit(UnitVariant::Summoner, ENEMY, Vec3(0, 0, 14));
    summoner.settings = {{"timeBtwSummon", 3}};
    LoadUnits({summoner, Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 44), 2)}, 2);
    Advance(1.7);
    ASSERT_EQ(AnimState(0), "Summoner_Summoning");
    U(0).SleepOrAwake();
    EXPECT_EQ(LogLinesWith("Clear Room"), 1);
    Advance(1.0);
    ASSERT_EQ(_registry->ListOfEnemy().size(), 3u) << "the summon still lands";
    Enemy& late = *_registry->ListOfEnemy().back();
    EXPECT_TRUE(Hostile(1) == 0u) << "the passed room stays cleared";
    EXPECT_EQ(late.RoomId(), 2);
    EXPECT_TRUE(Listed(2, late)) << "it counts in the room the player goes to";
    late.SleepOrAwake();
    EXPECT_EQ(LogLinesWith("Clear Room"), 1) << "calming it reports no room cleared again";
    ASSERT_TRUE(RunUntil([&] { return _level->CurrentRoomIndex() == 2; }, 900));
    U(1).SleepOrAwake();
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1);
}

TEST_F(RoomFlowTest, APassedRoomNeverReportsClearedAgain) {
    LoadUnits({Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 14)),
               Unit(UnitVariant::Ground, STUN, Vec3(2, 0, 14)),
               Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 44), 2)},
              2);
    U(0).SleepOrAwake();
    ASSERT_EQ(LogLinesWith("Clear Room"), 1);
    // A calm unit of the passed room leaves a list it is not in: no second report.
    _registry->RemoveEnemyInRoom(1, &U(1));
    EXPECT_EQ(LogLinesWith("Clear Room"), 1);
    // Made hostile again behind the player, it joins the room in play instead of reopening the passed one.
    U(0).SleepOrAwake();
    EXPECT_EQ(Hostile(1), 0u);
    EXPECT_TRUE(Listed(2, U(0)));
    ASSERT_TRUE(RunUntil([&] { return _level->CurrentRoomIndex() == 2; }, 900));
    U(2).SleepOrAwake();
    EXPECT_EQ(LogLinesWith("===> Win Game"), 0) << "the woken unit still holds the room";
    U(0).SleepOrAwake();
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1);
}

TEST_F(RoomFlowTest, ARoomEnteredWithNoHostileUnitIsClearedAtOnce) {
    UnitSpawn asleep = Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 14));
    asleep.asleep = true;
    LoadUnits({asleep});
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1);
}

// A speaker counts as hostile whatever its state: only muting takes it out of play.
TEST_F(RoomFlowTest, ASpeakerAuthoredCalmHoldsItsRoomUntilItIsMuted) {
    for (int state : {1, 3, 4}) {
        SCOPED_TRACE("state " + std::to_string(state));
        int wins = LogLinesWith("===> Win Game");
        LoadUnits({Unit(UnitVariant::Speaker, state, Vec3(0, 0, 14))});
        Frames(2);
        EXPECT_EQ(LogLinesWith("===> Win Game"), wins) << "entering the room does not clear it";
        EXPECT_EQ(Hostile(), 1u);
        EXPECT_EQ(U(0).Object().Tag(), "Enemy");
        U(0).OnOffSound();
        EXPECT_EQ(LogLinesWith("===> Win Game"), wins + 1);
        InFrame([&] { GetScene().Destroy(&_level->Object()); });
    }
}

TEST_F(RoomFlowTest, UnitsWaitForTheirRoomAndOnlyWalkStraightOnAtTheirPlacementSpeed) {
    UnitSpawn walker = Unit(UnitVariant::Ground, ENEMY, Vec3(4, 0, 40), 2);
    walker.speed = 1.0f;
    UnitSpawn summoner = Unit(UnitVariant::Summoner, ENEMY, Vec3(-4, 0, 40), 2);
    summoner.settings = {{"timeBtwSummon", 1}};
    UnitSpawn standing = Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 40), 2);
    LoadUnits({Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 14)), walker, summoner, standing}, 2);
    const Vec3 from = U(1).Object().Position();
    Advance(3.0);
    const Vec3 moved = U(1).Object().Position() - from;
    EXPECT_NEAR(moved.z, -3.0f, 0.3f) << "straight ahead (it faces the start) at speed 1";
    EXPECT_NEAR(moved.x, 0.0f, 0.05f) << "it does not turn towards the player";
    EXPECT_EQ(_registry->ListOfEnemy().size(), 4u) << "a summoner does not summon before its room";
    EXPECT_NEAR(glm::length(U(3).Object().Position() - Vec3(0, 0, 40)), 0.0f, 0.05f);
    U(0).SleepOrAwake();
    ASSERT_TRUE(RunUntil([&] { return _level->CurrentRoomIndex() == 2; }, 900));
    Advance(2.0);
    EXPECT_GT(_registry->ListOfEnemy().size(), 4u) << "in its room the summoner summons";
    EXPECT_LT(U(3).Object().Position().z, 39.0f) << "in its room a unit walks at the player";
}

// Calming the units of a room ahead from afar does not send the player off from the room in play.
TEST_F(RoomFlowTest, ARoomAheadCalmedFromAfarKeepsThePlayerInTheRoomInPlay) {
    LoadUnits({Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 14)),
               Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 44), 2)},
              2);
    U(1).SleepOrAwake();
    EXPECT_EQ(LogLinesWith("Clear Room"), 0);
    EXPECT_EQ(_player->State(), PlayerState::Playing);
    U(0).SleepOrAwake();
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1) << "every room is empty now";
}

// A summon still under way when the level is won lands nothing: the level is at rest.
TEST_F(RoomFlowTest, ASummonUnderWayWhenTheLevelIsWonLandsNothing) {
    UnitSpawn summoner = Unit(UnitVariant::Summoner, ENEMY, Vec3(0, 0, 14));
    summoner.settings = {{"timeBtwSummon", 3}};
    LoadUnits({summoner, Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 44), 2)}, 2);
    Advance(1.7);
    ASSERT_EQ(AnimState(0), "Summoner_Summoning");
    U(1).SleepOrAwake();
    U(0).SleepOrAwake();
    ASSERT_EQ(LogLinesWith("===> Win Game"), 1) << "both rooms are empty";
    Advance(1.0);
    EXPECT_EQ(_registry->ListOfEnemy().size(), 2u);
}
