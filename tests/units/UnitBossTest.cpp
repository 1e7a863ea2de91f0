/*
 * Plays a one-room level with a boss and a single ground unit, and follows the boss from its start
 * on room entry through its summons to its death or the level's end. LoadBossLevel builds the
 * level, keeps its registry in _registry and fires the start event, so the summon timer is already
 * running when a test body goes on. Hits go in through the registry's BossGetAttackAction, and
 * results are read from the boss, the list of units and the log.
 */
#include "units/Boss.h"
#include "units/FlyEnemy.h"
#include "units/UnitFixture.h"

namespace {
class UnitBossTest : public UnitFixture {
protected:
    // The health is the caller's choice because it decides how many hits the boss takes. The
    // summon interval is fixed at 3 s, and the timing tests below rely on that number.
    EnemyController* LoadBossLevel(int health) {
        std::vector<std::pair<float, bool>> points = {{0.0f, true}};
        LevelData data = Straight(1, points);
        data.haveBoss = true;
        UnitSpawn boss = Unit(UnitVariant::Boss, 0, Vec3(0, 0, 20));
        boss.settings = {{"health", health}, {"timeBtwSummon", 3}, {"summons", {"flyer"}}};
        data.boss = boss;
        data.units = {Unit(UnitVariant::Ground, 0, Vec3(0, 0, 12))};
        Load(data);
        _registry = _level->Object().GetComponent<EnemyController>();
        // Entering the room is what starts the boss, so the event comes after Load has put the
        // boss and the unit in place.
        GameController::StartGameEvent();
        return _registry;
    }
};
} // namespace

TEST_F(UnitBossTest, ABossLevelNeverReportsAClearedRoom) {
    LoadBossLevel(10);
    ASSERT_NE(_registry->GetBoss(), nullptr);
    EXPECT_TRUE(_registry->GetBoss()->CanSummon()) << "entering the room starts the boss";
    // This empties the room of hostile units, which in a level without a boss would log the
    // cleared room.
    U(0).SleepOrAwake();
    EXPECT_EQ(Hostile(), 0u);
    EXPECT_EQ(LogLinesWith("Clear Room"), 0);
}

TEST_F(UnitBossTest, TheHitAfterTheOneThatEmptiesTheHealthFellsTheBoss) {
    LoadBossLevel(10);
    Boss& boss = *_registry->GetBoss();
    // Each hit takes 5: from 10 to 5, then to 0 with the boss still standing. The third hit finds
    // the health at 0 and fells it, and the health does not go negative.
    const std::vector<std::pair<int, bool>> hits = {{5, false}, {0, false}, {0, true}};
    for (auto [health, dead] : hits) {
        _registry->BossGetAttackAction(5);
        EXPECT_EQ(boss.Health(), health);
        EXPECT_EQ(boss.IsDead(), dead);
    }
    EXPECT_FALSE(boss.Object().ActiveSelf());
    EXPECT_EQ(LogLinesWith("===> Boss Dead"), 1);
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1);
    _registry->BossGetAttackAction(5);
    EXPECT_EQ(LogLinesWith("===> Boss Dead"), 1) << "a dead boss does not die again";
}

TEST_F(UnitBossTest, TheBossSummonsAfterHalfAnIntervalAndASecondAtOnePointSevenTimesTheSize) {
    LoadBossLevel(100);
    // The boss is reached through GetBoss and is not in this list, which holds just the ground
    // unit. A size of 2 therefore means a summoned unit has arrived.
    ASSERT_EQ(_registry->ListOfEnemy().size(), 1u);
    // Half of the 3 s interval is 1.5 s. The clock stands at 1.45 s here and at 1.55 s after the
    // next step, so the two checks enclose the start of the summon; 2.45 s and 2.6 s then enclose
    // the unit's arrival.
    Advance(1.45);
    EXPECT_NE(_registry->GetBoss()->Object().GetComponent<Animator>()->CurrentStateName(), "Boss_Summoning");
    Advance(0.1);
    EXPECT_EQ(_registry->GetBoss()->Object().GetComponent<Animator>()->CurrentStateName(), "Boss_Summoning");
    Advance(0.9);
    EXPECT_EQ(_registry->ListOfEnemy().size(), 1u);
    Advance(0.15);
    ASSERT_EQ(_registry->ListOfEnemy().size(), 2u) << "a second of summoning, then the unit";
    Enemy& summoned = *_registry->ListOfEnemy().back();
    EXPECT_NEAR(summoned.Object().LocalScale().x, 1.7f, 1e-4f);
    EXPECT_EQ(summoned.CurrentState(), EnemyStateEnum::Enemy);
    EXPECT_EQ(Hostile(), 2u);
    EXPECT_NE(summoned.Object().GetComponent<FlyEnemy>(), nullptr);
}

// A level's end stops its boss at once, also a summon already under way, so no unit comes after it.
TEST_F(UnitBossTest, TheBossSummonsNothingMoreOnceItsLevelHasEnded) {
    // The summon runs from 1.5 s to 2.5 s, so 0.5 falls before it and 1.6 inside it.
    const double ends[] = {0.5, 1.6}; // before the first summon, and in the middle of it
    for (double at : ends) {
        SCOPED_TRACE("ended at " + std::to_string(at));
        LoadBossLevel(100);
        Advance(at);
        GameController::LoseGameEvent();
        EXPECT_FALSE(_registry->GetBoss()->CanSummon());
        const size_t units = _registry->ListOfEnemy().size();
        // Eight seconds is more than two full intervals, long enough for a timer still running to
        // show itself.
        Advance(8.0);
        EXPECT_EQ(_registry->ListOfEnemy().size(), units);
        // Takes the level away before the next pass loads its own into the same scene.
        InFrame([&] { GetScene().Destroy(&_level->Object()); });
    }
}
