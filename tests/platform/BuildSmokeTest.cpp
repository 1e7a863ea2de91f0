/*
 * Parses one command line of good and bad arguments, expecting two errors: the unknown --bogus and
 * the frame count x.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

TEST(AppOptions, ParsesFlagsAndRejectsUnknownOnes) {
    const char* argv[] = {"zapwell", "--headless", "--level", "3", "--report", "r.json", "--bogus", "--frames", "x"};
    AppOptions o = AppOptions::Parse(9, const_cast<char**>(argv));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.report, "r.json");
    ASSERT_EQ(o.errors.size(), 2u);
}
