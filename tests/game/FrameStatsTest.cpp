#include "app/FrameStats.h"
#include "app/FrameHeapStats.h"
#include "game/GameController.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

// The report's frame figures: the first frame holds the start, so the worst of play is the worst after it.
TEST(FrameStatsTest, TheWorstOfPlayLeavesOutTheFirstFrame) {
    struct Case {
        const char* what;
        std::vector<double> frames;
        double worst;
        double worstAfterFirst;
    };
    const Case cases[] = {
        {"no frames", {}, 0.0, 0.0},
        {"only the start", {14.0}, 14.0, 0.0},
        {"a slow start, then a level change", {14.0, 1.0, 4.5, 1.0}, 14.0, 4.5},
        {"a level change slower than the start", {3.0, 1.0, 9.0}, 9.0, 9.0},
        {"a clock that went back counts as nothing", {2.0, -1.0}, 2.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameStats stats;
        for (const double ms : c.frames)
            stats.Add(ms);
        EXPECT_EQ(stats.Frames(), static_cast<int>(c.frames.size()));
        EXPECT_DOUBLE_EQ(stats.WorstMs(), c.worst);
        EXPECT_DOUBLE_EQ(stats.WorstAfterFirstMs(), c.worstAfterFirst);
    }
}

// Allocations per frame are told apart for play and level changes: a frame in which play begins or ends,
// or in which no level is being played, is a level change; so is one that moves on while still in play.
TEST(FrameStatsTest, OnlyFramesPlayedAllThroughCountAsPlay) {
    struct Case {
        const char* what;
        void (*during)();
        bool play;
    };
    const Case cases[] = {
        {"a level starts", [] { GameController::StartGameEvent(); }, false},
        {"the level goes on", [] {}, true},
        {"it is skipped and the next starts",
         [] {
             GameController::SkipToNextLevel();
             GameController::StartGameEvent();
         },
         false},
        {"the next goes on", [] {}, true},
        {"it is won", [] { GameController::WinGameEvent(); }, false},
        {"the result panel", [] {}, false},
        {"a survival run starts", [] { GameController::StartSurvivalEvent(); }, false},
        {"the run goes on", [] {}, true},
        {"it ends", [] { GameController::EndSurvivalEvent(); }, false},
    };
    FrameHeapStats stats;
    int play = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stats.BeginFrame();
        c.during();
        stats.EndFrame();
        play += c.play;
        EXPECT_EQ(stats.Play().frames, play);
    }
    EXPECT_EQ(stats.LevelChanges().frames, static_cast<int>(std::size(cases)) - play);
}
