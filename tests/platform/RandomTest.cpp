#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(Random, SameSeedSameSequence) {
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
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    EXPECT_EQ(Random::Range(-2147483647 - 1, 2147483647) < 2147483647, true);
}
