#include "app/FrameStats.h"

#include <gtest/gtest.h>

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
