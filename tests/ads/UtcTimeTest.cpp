/*
 * Pins the text form of wall clock times in both directions, and checks that the clock can be
 * driven by stepped engine time.
 */
#include "platform/UtcTime.h"
#include "support/EngineTest.h"

TEST(UtcTime, WritesOneFixedFormAndReadsOnlyThatForm) {
    const int64_t ms = 1798000000250;
    EXPECT_EQ(UtcTime::Format(ms), "2026-12-23T04:26:40.250Z");
    EXPECT_EQ(UtcTime::Parse(UtcTime::Format(ms)), ms);
    // The fraction may be left out whole and then counts as zero, so the result is 250 ms earlier.
    EXPECT_EQ(UtcTime::Parse("2026-12-23T04:26:40Z"), ms - 250);
    for (const char* bad : {"", "22/12/2026 10:26:40", "12/22/2026 10:26:40 AM", "2026-13-22T10:26:40Z",
                            "2026-12-22T10:26:40", "2026-12-22T10:26:40.25Z", "2026-12-22T10:26:40.250Zjunk"})
        EXPECT_FALSE(UtcTime::Parse(bad).has_value()) << bad;
}

TEST_F(EngineTest, WallClockCanFollowASteppedEngine) {
    UtcTime::FollowEngineClock(GetEngine());
    const int64_t start = UtcTime::NowMs();
    Advance(30.0);
    EXPECT_NEAR(static_cast<double>(UtcTime::NowMs() - start), 30000.0, 20.0);
    // The clock source is set through static calls and would otherwise outlast this test's engine.
    UtcTime::SetOverride(std::nullopt);
}
