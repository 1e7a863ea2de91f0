/*
 * Feeds tables of inputs to the numeric helpers of Extensions and names the failing row. One table
 * covers scaling, difficulty and growth over time, the other turning text into an int, where
 * unusable text gives 0.
 */
#include "game/Extensions.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

TEST(Extensions, DifficultyAndScalingFormulas) {
    struct Case {
        const char* what;
        float got;
        float want;
    };
    // ScaleValue runs on past its range: 15 on 0 to 10 is 1.5 of the way, so 100 + 1.5 * 100 =
    // 250. The other two formulas hold at their ends.
    const Case cases[] = {
        {"ScaleValue inside", Extensions::ScaleValue(5, 0, 10, 100, 200), 150},
        {"ScaleValue outside", Extensions::ScaleValue(15, 0, 10, 100, 200), 250},
        {"ScaleValue reversed range", Extensions::ScaleValue(2, 0, 10, 1, 0), 0.8f},
        {"GetDifficultyPercent above", Extensions::GetDifficultyPercent(15, 10), 1},
        {"GetDifficultyPercent below", Extensions::GetDifficultyPercent(-1, 10), 0},
        {"GetDifficultyPercent inside", Extensions::GetDifficultyPercent(2.5f, 10), 0.25f},
        {"ValueIncreaseOverTime half", Extensions::ValueIncreaseOverTime(2, 6, 5, 10), 4},
        {"ValueIncreaseOverTime held", Extensions::ValueIncreaseOverTime(2, 6, 50, 10), 6},
        {"ValueIncreaseOverTime before", Extensions::ValueIncreaseOverTime(2, 6, -5, 10), 2},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
}

TEST(Extensions, ConvertStringToIntTakesDecimalIntsOnly) {
    Log::SetQuiet(true);
    struct Case {
        const char* text;
        int value;
    };
    // Spaces around the number and a sign are accepted. 2147483648 is one above the largest 32-bit
    // int and gives 0 instead of wrapping.
    const Case cases[] = {{"42", 42},   {" -7 ", -7}, {"+3", 3},  {"2147483647", 2147483647},
                          {"12abc", 0}, {"", 0},      {"1.5", 0}, {"2147483648", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Extensions::ConvertStringToInt(c.text), c.value) << c.text;
    Log::SetQuiet(false);
}
