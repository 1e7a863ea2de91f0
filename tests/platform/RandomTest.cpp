/*
 * Checks that a seed fixes the sequence of draws and that draws keep to their range. The generator
 * is shared state, so each test seeds it before drawing. The last test compares with literal
 * integers, so a change to how numbers are derived from the seed fails there.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(Random, SameSeedSameSequence) {
    // Mixes whole numbers with Value, so both kinds of draw must repeat.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i)
            values.push_back(Random::Range(0, 1000) + Random::Value());
        return values;
    };
    Random::Seed(42);
    std::vector<float> first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
}

TEST(Random, IntegersExcludeMaxAndFloatsStayInside) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    // The range from -2 up to but not including 3 holds five integers, and 2000 draws should meet
    // them all.
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range gives back its minimum.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    // The width of this range, 4294967295, does not fit an int, so it has to be worked out in a
    // wider or unsigned type.
    EXPECT_EQ(Random::Range(-2147483647 - 1, 2147483647) < 2147483647, true);
}

// A seed lays out the same game on every standard library: these draws are libstdc++'s, and the libc++
// builds (the web, Android) must give them too.
TEST(Random, ASeedGivesTheSameIntegersOnEveryStandardLibrary) {
    struct Case {
        uint32_t seed;
        int min, max;
        std::vector<int> draws;
    };
    const std::vector<Case> cases = {
        {12345, 0, 10, {9, 8, 3, 1, 1, 0}},
        {7, -50, 50, {-43, -28, 27, -19, -7, 47}},
        {2024, 0, 1000000, {588014, 757153, 699108, 738747, 188151, 595115}},
        {99, -2147483647 - 1, 2147483647, {739930752, 955800610, -51202888, 1425706151, 1397991112, 1005291239}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Random::Seed(c.seed);
        std::vector<int> draws;
        for (size_t i = 0; i < c.draws.size(); ++i)
            draws.push_back(Random::Range(c.min, c.max));
        EXPECT_EQ(draws, c.draws);
    }
}
