#include "units/Boss.h"
#include "units/UnitFixture.h"

namespace {
class UnitBossTest : public UnitFixture {
protected:
    EnemyController* LoadBossLevel(int health) {
        std::vector<std::pair<float, bool>> points = {{0.0f, true}};
        LevelData data = Straight(1, points);
        data.haveBoss = true;
        UnitSpawn boss = Unit(UnitVariant::Boss, 0, Vec3(0, 0, 20));
        boss.settings = {{"health", health}};
        data.boss = boss;
        data.units = {Unit(UnitVariant::Ground, 0, Vec3(0, 0, 12))};
        Load(data);
        _registry = _level->Object().GetComponent<EnemyController>();
        GameController::StartGameEvent();
        return _registry;
    }
};
} // namespace

TEST_F(UnitBossTest, ABossLevelNeverReportsAClearedRoom) {
    LoadBossLevel(10);
    ASSERT_NE(_registry->GetBoss(), nullptr);
    EXPECT_TRUE(_registry->GetBoss()->CanSummon()) << "entering the room starts the boss";
    U(0).SleepOrAwake();
    EXPECT_EQ(Hostile(), 0u);
    EXPECT_EQ(LogLinesWith("Clear Room"), 0);
}

TEST_F(UnitBossTest, TheHitAfterTheOneThatEmptiesTheHealthFellsTheBoss) {
    LoadBossLevel(10);
    Boss& boss = *_registry->GetBoss();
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
