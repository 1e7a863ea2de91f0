/*
 * Runs the game as a separate process and judges it by its exit code and the JSON report it leaves
 * behind. The captured log and report are printed when a check fails.
 */
#include "platform/Files.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

// The real binary on a fresh data folder, as a script would run it.
TEST(AutoplayRunTest, WinsTheFirstSevenLevelsAndEarnsTheFirstSkill) {
    TempDir data;
    const std::string report = data.File("r.json");
    const std::string log = data.File("run.log");
    const std::string command =
        std::string(ZW_ZAPWELL_BINARY) + " --headless --autoplay --level 1 --levels 7" + " --content-dir " +
        ZW_TEST_CONTENT_DIR + " --data-dir " + data.Path() + " --report " + report + " > " + log + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Files::ReadText(log).value_or("");
    // Parsing without exceptions turns malformed text into a discarded value, which the next check
    // catches. A missing file becomes an empty object and fails at the counts.
    const nlohmann::json r = nlohmann::json::parse(Files::ReadText(report).value_or("{}"), nullptr, false);
    ASSERT_TRUE(r.is_object()) << Files::ReadText(report).value_or("<no report>");
    EXPECT_EQ(r.value("won", -1), 7) << r.dump(2);
    // The default of -1 keeps an absent key from passing as zero losses.
    EXPECT_EQ(r.value("lost", -1), 0) << r.dump(2);
    ASSERT_EQ(r["levels"].size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(r["levels"][i]["level"], i + 1);
        EXPECT_GT(r["levels"][i]["seconds"].get<double>(), 0.0) << i + 1;
    }
    ASSERT_FALSE(r["skillsUnlocked"].empty());
    EXPECT_EQ(r["skillsUnlocked"][0], 1);
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}
