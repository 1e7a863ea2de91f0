/*
 * Checks what happens to level ids at and beyond the ends of their range, 1 to
 * UserSO::MAX_LEVEL_ID. Ids come in through the level moves, the test-level call, the catalogue
 * search, the command line and the analytics events. Depending on the way in, a bad id is refused,
 * held at the last level or replaced by the nearest one, and the tests count log lines or parse
 * errors to see that it was reported.
 */
#include "GameFixture.h"
#include "ads/FirebaseManager.h"
#include "app/AppOptions.h"
#include "platform/Analytics.h"
#include "world/MapController.h"
#include "world/MapSO.h"

#include <climits>

using LevelIdBounds = GameFixture;

TEST_F(LevelIdBounds, TheNextLevelAfterTheLastIdIsThatLevelAgain) {
    user.SetCurrentLevelId(UserSO::MAX_LEVEL_ID);
    StartGame();
    GameController::PlayNextLevel();
    EXPECT_EQ(GameController::CurrentLevelId(), UserSO::MAX_LEVEL_ID);
    EXPECT_EQ(LogLinesWith("is the last level id"), 1);
    // An ordinary id still moves on by one, 41 to 42, so the stop applies at the end of the range.
    user.SetCurrentLevelId(41);
    GameController::SkipToNextLevel();
    EXPECT_EQ(GameController::CurrentLevelId(), 42);
}

TEST_F(LevelIdBounds, ATestLevelOutsideTheIdsIsRefusedWithOneLine) {
    user.SetCurrentLevelId(6);
    StartGame();
    for (int id : {0, -3, INT_MIN, INT_MAX, UserSO::MAX_LEVEL_ID + 1}) {
        SCOPED_TRACE(id);
        // The log keeps growing through the loop, so only the difference counts. The colon ends
        // the id, which keeps it from matching a longer id that begins with the same digits.
        int before = LogLinesWith("No level " + std::to_string(id) + ":");
        GameController::TestLevel(id);
        EXPECT_EQ(GameController::CurrentLevelId(), 6);
        EXPECT_EQ(LogLinesWith("No level " + std::to_string(id) + ":") - before, 1);
    }
    GameController::TestLevel(UserSO::MAX_LEVEL_ID);
    EXPECT_EQ(GameController::CurrentLevelId(), UserSO::MAX_LEVEL_ID);
}

TEST_F(LevelIdBounds, TheNearestLevelSearchReachesAcrossTheWholeIntRange) {
    MapSO map;
    for (int id : {1, 2, 5})
        map.ListOfLevel.emplace_back(id, Template("L" + std::to_string(id), [](GameObject&) {}));
    MapController* maps = nullptr;
    {
        Scene::BuildScope build(GetScene());
        maps = GetScene().CreateObject("MapController")->AddComponent<MapController>();
    }
    maps->SetMapSO(&map);
    maps->Init();
    // The distance from level 1 to INT_MIN is 2147483649, more than an int can hold, so a search
    // that subtracted plain ints would overflow here.
    maps->CurrentLevel(INT_MIN);
    EXPECT_EQ(LogLinesWith("No level -2147483648 in the catalogue: loading level 1"), 1);
    // Level 2 is one away and level 5 two away, so 2 is the nearest.
    maps->CurrentLevel(3);
    EXPECT_EQ(LogLinesWith("No level 3 in the catalogue: loading level 2"), 1);
}

TEST_F(LevelIdBounds, TheLevelFlagTakesOnlyALevelId) {
    struct Case {
        const char* value;
        int level;
    };
    // A refused value leaves the option at its default, so the default stands for refusal in the
    // table.
    const int none = AppOptions().level;
    // 4294967298 is 2^32 + 2: cut to 32 bits it would pass as level 2, so it has to be refused
    // before any narrowing.
    const Case cases[] = {{"7", 7},       {"4294967298", none}, {"0", none},
                          {"-3", none},   {"1000000001", none}, {"x", none}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const char* argv[] = {"zapwell", "--level", c.value};
        AppOptions o = AppOptions::Parse(3, const_cast<char**>(argv));
        EXPECT_EQ(o.level, c.level);
        EXPECT_EQ(o.errors.size(), c.level == none ? 1u : 0u);
    }
}

TEST_F(LevelIdBounds, NoAnalyticsEventIsNamedAfterAnIdBelowOne) {
    for (int id : {0, -3}) {
        FirebaseManager::StartLevelEvent(id);
        FirebaseManager::WinLevelEvent(id);
        // One line from the start event and one from the win event.
        EXPECT_EQ(LogLinesWith("No level event for level id " + std::to_string(id)), 2);
    }
    EXPECT_EQ(LogLinesWith("start_level_0"), 0);
    // A valid id is padded to three digits, 3 becoming 003.
    FirebaseManager::StartLevelEvent(3);
    EXPECT_EQ(LogLinesWith("start_level_003"), 1);
}
