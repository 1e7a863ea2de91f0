/*
 * Runs an arena built in code through its score landmarks, its end, a continue and the clearing of
 * its units. The fixture puts a survival-mode GameController in the scene; LoadArena then
 * instantiates the arena, keeps its room in _room and subscribes the event counter, so it has to
 * run before a test touches _room. A test starts the run with StartSurvivalEvent and raises the
 * score through GameController::UpdateScore or by putting units out of play. The outcome is read
 * off the three bosses, the player's state and the counter.
 */
#include "world/SurvivalRoom.h"

#include "platform/Time.h"

#include "game/GameController.h"
#include "level/LevelPlayTest.h"
#include "level/LevelServices.h"
#include "units/Boss.h"
#include "units/Enemy.h"
#include "units/UnitBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
// Counts how often the two GameController events fire. The same object and method pair is given to
// subscribe and to unsubscribe.
struct EventCounter {
    int unlocks = 0;
    int ends = 0;
    void Unlock() { ++unlocks; }
    void End() { ++ends; }
};

class SurvivalRoomTest : public LevelPlayTest {
protected:
    // The two intervals differ so that a change to one kind of boss shows: at 40 points the sides
    // go from 6 to 3 while the middle stays at 4.
    static constexpr float MID_INTERVAL = 4.0f;
    static constexpr float SIDE_INTERVAL = 6.0f;

    // The controller gets pointers to the fixture's own data assets, so each test starts with
    // fresh ones.
    SurvivalRoomTest() {
        Scene::BuildScope build(GetScene());
        auto* game = GetScene().CreateObject("GameController")->AddComponent<GameController>();
        game->SetDataAssets(&_user, &_skills, &_shop);
        game->SetAuthoredGameMode(GameMode::Survival);
    }
    // The subscriptions are static and point at _events, which dies with this fixture; left in
    // place, they would lead a later test's events into a dead object.
    ~SurvivalRoomTest() override {
        GameController::UnsubscribeOnUnlockRandomSkillSurvival({&_events, &EventCounter::Unlock});
        GameController::UnsubscribeOnEndSurvivalEvent({&_events, &EventCounter::End});
    }

    static UnitSpawn BossAt(Vec3 at, float interval) {
        UnitSpawn boss;
        boss.variant = UnitVariant::Boss;
        boss.position = at;
        boss.yaw = 180.0f;
        // The last of the three templates is the one held back: LengthListEnemy reads 2 until the
        // landmark at 65 lets the middle boss use all 3.
        boss.settings = {{"timeBtwSummon", interval}, {"summons", {"blob", "blob", "summoner"}}};
        return boss;
    }

    // An arena in code: the player's spot a little off the origin, facing the three bosses.
    SurvivalRoom* LoadArena() {
        LevelData arena = Straight(1, {});
        arena.spawn = Vec3(1.0f, 0.0f, 2.0f);
        arena.powerButtonCount = 4;
        // Listed middle, left, right, with the left boss at x = -8; BossMid, BossLeft and
        // BossRight are expected to give them back in those roles.
        arena.bosses = {BossAt(Vec3(0, 0, 20), MID_INTERVAL), BossAt(Vec3(-8, 0, 16), SIDE_INTERVAL),
                        BossAt(Vec3(8, 0, 16), SIDE_INTERVAL)};
        auto shared = std::make_shared<const LevelData>(arena);
        GameObject* root = GetScene().Instantiate(LevelBuilder::ArenaTemplate("TestArena", shared));
        // The arena gets two frames to come up before its room is fetched. Subscribing only
        // afterwards keeps events raised during loading out of a single arena's counts.
        Frames(2);
        _room = root->GetComponent<SurvivalRoom>();
        GameController::SubscribeOnUnlockRandomSkillSurvival({&_events, &EventCounter::Unlock});
        GameController::SubscribeOnEndSurvivalEvent({&_events, &EventCounter::End});
        return _room;
    }

    // The target is a total, not an increase: from 9, ScoreTo(10) sends one update, and a target
    // already reached sends none. Single points make sure no landmark on the way is jumped over.
    // The loop ends only if the room counts each update.
    void ScoreTo(int score) {
        while (_room->Score() < score)
            GameController::UpdateScore(1);
    }
    // Which bosses summon now: middle, left, right.
    std::string Summoning() const {
        // One letter per boss in a fixed order, so "SS-" means that the middle and left bosses
        // summon and the right one does not.
        std::string s;
        for (Boss* b : {_room->BossMid(), _room->BossLeft(), _room->BossRight()})
            s += b->CanSummon() ? 'S' : '-';
        return s;
    }

    UserSO _user;
    SkillSO _skills;
    ShopSO _shop;
    // The arena loaded last; null until the first LoadArena, which the continued-run test uses to
    // tell whether there is an old arena to destroy.
    SurvivalRoom* _room = nullptr;
    EventCounter _events;
};
} // namespace

TEST_F(SurvivalRoomTest, TheArenaPutsThePlayerOnItsSpotIdleWithTheArenasRemote) {
    LoadArena();
    ASSERT_NE(_room, nullptr);
    EXPECT_EQ(_room->GetPlayerController(), _player);
    EXPECT_NEAR(glm::distance(PlayerPosition(), Vec3(1.0f, 0.0f, 2.0f)), 0.0f, 0.05f);
    EXPECT_EQ(_player->State(), PlayerState::Idle);
    EXPECT_EQ(_remote->survivalInits, 1);
    // The powerButtonCount that LoadArena put in the level data must arrive at the remote.
    EXPECT_EQ(_remote->powerButton, 4);
    EXPECT_FLOAT_EQ(_remote->rayLength, PlayerController::SURVIVAL_RAY_LENGTH);
    // Loading alone must not set a boss going; the same check after StartSurvivalEvent finds just
    // the middle one at work.
    EXPECT_EQ(Summoning(), "---");
    EXPECT_EQ(_room->BossMid()->LengthListEnemy(), 2) << "the last template is held back";
    GameController::StartSurvivalEvent();
    EXPECT_EQ(_player->State(), PlayerState::Playing);
    EXPECT_TRUE(_remote->enabled_);
    EXPECT_EQ(Summoning(), "S--");
}

// Each row: the score reached in one run, and what the bosses are doing then.
TEST_F(SurvivalRoomTest, TheLandmarksBringTheBossesInShortenTheSidesAndWidenTheChoice) {
    LoadArena();
    // Zero is a multiple of ten, so a bare remainder check would unlock a skill here. It is tried
    // both before and after the start.
    GameController::UpdateScore(0);
    GameController::StartSurvivalEvent();
    GameController::UpdateScore(0);
    EXPECT_EQ(_events.unlocks, 0) << "a score of 0 unlocks nothing";
    struct Row {
        int score;
        const char* summoning;
        float sideInterval;
        int midChoice;
        EnemyStateEnum spawnState;
        int unlocks;
    };
    const EnemyStateEnum E = EnemyStateEnum::Enemy, A = EnemyStateEnum::Angry;
    // Rows sit on a landmark or just below one, to catch a change that comes a point early: 9 and
    // 10 for the left boss, 24 and 25 for the right, 64 and 65 for the third template. At 40 the
    // side interval halves from 6 to 3, and at 90 the spawn state turns to Angry. The unlocks are
    // the score divided by ten, rounded down: 64 gives 6. Scores must rise from row to row, since
    // ScoreTo cannot go back.
    const Row rows[] = {{9, "S--", 6.0f, 2, E, 0},   {10, "SS-", 6.0f, 2, E, 1}, {24, "SS-", 6.0f, 2, E, 2},
                        {25, "SSS", 6.0f, 2, E, 2},  {30, "SSS", 6.0f, 2, E, 3}, {40, "SSS", 3.0f, 2, E, 4},
                        {64, "SSS", 3.0f, 2, E, 6},  {65, "SSS", 3.0f, 3, E, 6}, {90, "SSS", 3.0f, 3, A, 9},
                        {100, "SSS", 3.0f, 3, A, 10}};
    for (const Row& row : rows) {
        ScoreTo(row.score);
        SCOPED_TRACE("score " + std::to_string(row.score));
        EXPECT_EQ(Summoning(), row.summoning);
        EXPECT_FLOAT_EQ(_room->BossLeft()->TimeBtwSummon(), row.sideInterval);
        EXPECT_FLOAT_EQ(_room->BossRight()->TimeBtwSummon(), row.sideInterval);
        EXPECT_FLOAT_EQ(_room->BossMid()->TimeBtwSummon(), MID_INTERVAL);
        EXPECT_EQ(_room->BossMid()->LengthListEnemy(), row.midChoice);
        EXPECT_EQ(_room->BossLeft()->LengthListEnemy(), 2) << "only the middle boss gets the summoner";
        for (Boss* b : {_room->BossMid(), _room->BossLeft(), _room->BossRight()})
            EXPECT_EQ(b->StateFromSpawn(), row.spawnState);
        EXPECT_EQ(_events.unlocks, row.unlocks);
    }
    // Each landmark is listed once and in order; neither the updates of 0 nor the points from 90
    // to 100 add an entry.
    EXPECT_EQ(_room->LandmarksReached(), (std::vector<int>{10, 25, 40, 65, 90}));
}

// A run that ends and is continued goes on from its score: only the middle boss comes back, and the side
// bosses come again only at a landmark of theirs still ahead.
TEST_F(SurvivalRoomTest, AContinuedRunKeepsItsScoreAndOnlyTheMiddleBossReturns) {
    struct Case {
        int endAt;
        std::vector<std::pair<int, const char*>> after; // score reached after the continue, summoning
    };
    // Ending at 7 leaves every landmark ahead, so 10 and 25 still bring the sides in. Ending at 30
    // is past both of those, and 40 then shortens the side interval without bringing a side boss
    // back. Ending at 45 is past the halving too, so nothing may change the interval again.
    const Case cases[] = {{7, {{9, "S--"}, {10, "SS-"}, {24, "SS-"}, {25, "SSS"}}},
                          {30, {{39, "S--"}, {40, "S--"}, {65, "S--"}, {90, "S--"}}},
                          {45, {{46, "S--"}, {60, "S--"}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("ended at " + std::to_string(c.endAt));
        // The arena of the case before is destroyed first, so that two rooms do not play in one
        // scene; the first case has none yet.
        InFrame([&] {
            if (_room) GetScene().Destroy(&_room->Object());
        });
        LoadArena();
        GameController::StartSurvivalEvent();
        ScoreTo(c.endAt);
        // Read before the end, so the later comparison covers both the end and the continue.
        const float sideBefore = _room->BossLeft()->TimeBtwSummon();
        GameController::EndSurvivalEvent();
        EXPECT_EQ(Summoning(), "---");
        EXPECT_EQ(_player->State(), PlayerState::Idle);
        EXPECT_FALSE(_remote->enabled_);
        // Longer than the one second after which an ended run's units are removed, so the continue
        // starts once that is over.
        Advance(1.5);
        GameController::StartSurvivalEvent();
        EXPECT_EQ(_room->Score(), c.endAt);
        EXPECT_EQ(Summoning(), "S--");
        for (auto [score, summoning] : c.after) {
            ScoreTo(score);
            EXPECT_EQ(Summoning(), summoning) << "score " << score;
        }
        // By case: ended at 7, the score only gets to 25 and the interval stays 6; ended at 30, it
        // passes 40 and 6 becomes 3; ended at 45, it was already 3 and stays so.
        const float expected = c.endAt < 40 && _room->Score() >= 40 ? sideBefore * 0.5f : sideBefore;
        EXPECT_FLOAT_EQ(_room->BossLeft()->TimeBtwSummon(), expected) << "halved once, at 40";
    }
}

TEST_F(SurvivalRoomTest, EveryUnitOfTheRunGoesOneSecondAfterTheEndAlsoThoseAlreadyOutOfPlay) {
    LoadArena();
    GameController::StartSurvivalEvent();
    ASSERT_TRUE(RunUntil([&] { return _room->ListOfEnemy().size() >= 2; }, 60 * 12));
    // A copy, so it keeps the same units while the room's own list changes.
    std::vector<Enemy*> units = _room->ListOfEnemy();
    for (Enemy* u : units)
        EXPECT_EQ(u->Object().Parent(), &_room->Object()) << "summoned units belong to the arena";
    // Putting a unit out of play scores its point at once, but the object turns inactive only
    // later, within the 2.1 seconds waited below.
    units[0]->SleepOrAwake();
    EXPECT_EQ(_room->Score(), 1);
    Advance(2.1);
    ASSERT_FALSE(units[0]->Object().ActiveSelf()) << "out of play, still in the list";
    // Ids rather than pointers, because the units are destroyed before the last count. They are
    // taken after the wait, so units summoned meanwhile are included.
    std::vector<uint32_t> ids;
    for (Enemy* u : _room->ListOfEnemy())
        ids.push_back(u->Object().Id());
    GameController::EndSurvivalEvent();
    // Counts the recorded units still in the scene; an object already marked destroyed but not yet
    // swept out counts as gone.
    auto alive = [&] {
        int n = 0;
        for (const auto& o : GetScene().Objects())
            for (uint32_t id : ids)
                n += o->Id() == id && !o->IsDestroyed();
        return n;
    };
    // The two steps bracket the one-second delay: all units are there at 0.9 s, none at 1.1 s.
    Advance(0.9);
    EXPECT_EQ(alive(), static_cast<int>(ids.size()));
    Advance(0.2);
    EXPECT_EQ(alive(), 0);
    EXPECT_TRUE(_room->ListOfEnemy().empty());
    // Two full intervals of the middle boss, time enough for a boss still running to give itself
    // away.
    Advance(MID_INTERVAL * 2);
    EXPECT_TRUE(_room->ListOfEnemy().empty()) << "stopped bosses summon nothing more";
}

// A won level leaves the touch between player and units off; the arena's run turns it on, so the first
// unit that walks up to the player ends the run, once, however many arrive.
TEST_F(SurvivalRoomTest, AfterAWonLevelTheUnitsTouchStillEndsTheRunOnce) {
    Load(Straight(1, {{0.0f, true}}));
    GameController::StartGameEvent();
    ClearByHand(1);
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1);
    // Without touch being off here, finding it on after the arena's start would prove nothing.
    ASSERT_FALSE(LevelServices::PlayerUnitContact());
    InFrame([&] { GetScene().Destroy(&_level->Object()); });
    LoadArena();
    GameController::StartSurvivalEvent();
    EXPECT_TRUE(LevelServices::PlayerUnitContact());
    const double start = Time::Now();
    ASSERT_TRUE(RunUntil([&] { return _events.ends > 0; }, 60 * 60));
    EXPECT_GT(Time::Now() - start, 5.0) << "the first summon comes after 3 seconds, then it walks over";
    // Starts far above the limit, so an empty list fails the check instead of passing it.
    float nearest = 100.0f;
    for (Enemy* u : _room->ListOfEnemy())
        nearest = std::min(nearest, glm::distance(u->Object().Position(), PlayerPosition()));
    EXPECT_LT(nearest, 2.5f) << "a unit came to the player";
    EXPECT_EQ(_player->State(), PlayerState::Idle);
    // Still inside the second before the units are removed, so those near the player could touch
    // again; the count must stay at 1.
    Advance(0.9);
    EXPECT_EQ(_events.ends, 1);
}

TEST_F(SurvivalRoomTest, UnitsReachingThePlayerTogetherEndTheRunOnce) {
    LoadArena();
    GameController::StartSurvivalEvent();
    // Three units on a circle round the player: they arrive in the same step.
    for (float degrees : {-50.0f, 0.0f, 50.0f}) {
        // Each unit is 1.8 from the player: 0 degrees puts it at z + 1.8, and 50 degrees at about
        // x + 1.38, z + 1.16. Neighbours are then about 1.5 apart.
        const float a = degrees * MathUtil::DEG2RAD;
        const Vec3 at = PlayerPosition() + 1.8f * Vec3(std::sin(a), 0.0f, std::cos(a));
        GameObject* o = GetScene().Instantiate(UnitBuilder::UnitTemplate("blob", UnitVariant::Ground), at,
                                               Quat(1, 0, 0, 0), &_room->Object());
        Enemy* unit = o->GetComponent<Enemy>();
        // No boss summoned these units, so the test hands each its room and starts its state
        // itself.
        unit->InitOfSurvival(*_room);
        unit->StateEnter();
    }
    ASSERT_TRUE(RunUntil([&] { return _events.ends > 0; }, 60 * 5));
    // Runs past the removal of the units, so a late touch by either of the other two would have
    // been counted.
    Advance(2.0);
    EXPECT_EQ(_events.ends, 1);
}

// A long run must not pile up the units it has taken out of play: each leaves the scene a while after.
TEST_F(SurvivalRoomTest, AUnitOutOfPlayForFiveSecondsLeavesTheArenaDuringTheRun) {
    LoadArena();
    GameController::StartSurvivalEvent();
    ASSERT_TRUE(RunUntil([&] { return !_room->ListOfEnemy().empty(); }, 60 * 5));
    Enemy* unit = _room->ListOfEnemy().front();
    // Taken while the unit lives; afterwards the pointer is only compared with list entries, never
    // followed.
    const uint32_t id = unit->Object().Id();
    unit->SleepOrAwake();
    // About 2 seconds pass before the unit turns inactive, and the lifetime counts from there.
    // With a lifetime of 5 the unit is due at 7 s: still listed at 6.8, gone at 7.2.
    Advance(2.0 + SurvivalRoom::OUT_OF_PLAY_LIFETIME - 0.2);
    EXPECT_EQ(std::count(_room->ListOfEnemy().begin(), _room->ListOfEnemy().end(), unit), 1);
    Advance(0.4);
    EXPECT_EQ(std::count(_room->ListOfEnemy().begin(), _room->ListOfEnemy().end(), unit), 0);
    bool gone = true;
    for (const auto& o : GetScene().Objects())
        gone = gone && !(o->Id() == id && !o->IsDestroyed());
    EXPECT_TRUE(gone);
    // Leaving the scene must not score the unit a second time.
    EXPECT_EQ(_room->Score(), 1);
}
