/*
 * Runs the real game executable as a child process and judges it by the files it leaves: a JSON
 * report and the saved user data. Both launches share one temporary folder, so the second begins
 * with the best score and the closed warning of the first. Unreadable output becomes a value that
 * fails the test's first assertions instead of throwing.
 */
#include "platform/Files.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {
// Blocks until the game exits; a non-zero status fails the test and prints the captured log. A
// missing report reads as an empty object and malformed text as a discarded value, because parsing
// is told not to throw. Neither holds a "survival" entry, so the caller stops there.
nlohmann::json RunSurvival(const TempDir& data, const std::string& name) {
    const std::string report = data.File(name + ".json");
    const std::string log = data.File(name + ".log");
    const std::string command = std::string(ZW_ZAPWELL_BINARY) + " --headless --survival --autoplay" +
                                " --content-dir " + ZW_TEST_CONTENT_DIR + " --data-dir " + data.Path() +
                                " --report " + report + " > " + log + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << Files::ReadText(log).value_or("");
    return nlohmann::json::parse(Files::ReadText(report).value_or("{}"), nullptr, false);
}

// Gives -1 when the file or the field is missing, which can't pass for the first run's score of 25
// or more.
int SavedBest(const TempDir& data) {
    auto json =
        nlohmann::json::parse(Files::ReadText(data.File("USER_DATA.json")).value_or("{}"), nullptr, false);
    return json.is_object() ? json.value("currentHighestScore", -1) : -1;
}
} // namespace

// The real binary on a fresh data folder: the bot holds out past both side bosses, continues once, and
// the best score lands in the user file; a second launch keeps the better of the two.
TEST(SurvivalAutoplayRunTest, HoldsOutPastBothSideBossesContinuesOnceAndKeepsTheBest) {
    TempDir data;
    const nlohmann::json first = RunSurvival(data, "first");
    ASSERT_TRUE(first.is_object() && first.contains("survival")) << first.dump(2);
    const nlohmann::json& s = first["survival"];
    EXPECT_GE(s["finalScore"].get<int>(), 25) << s.dump(2);
    const auto landmarks = s["landmarks"].get<std::vector<int>>();
    ASSERT_GE(landmarks.size(), 2u) << s.dump(2);
    EXPECT_EQ(landmarks[0], 10);
    EXPECT_EQ(landmarks[1], 25);
    EXPECT_TRUE(s["continueUsed"].get<bool>());
    EXPECT_TRUE(s["warningClosed"].get<bool>());
    ASSERT_EQ(s["runs"].size(), 2u) << "a run, and its continue, each ended by a unit's touch";
    EXPECT_GE(s["runs"][1]["score"].get<int>(), s["runs"][0]["score"].get<int>()) << "the score goes on";
    EXPECT_EQ(s["bestScore"], s["finalScore"]);
    EXPECT_EQ(s["resultBestText"], "BEST SCORE: " + std::to_string(s["finalScore"].get<int>()));
    EXPECT_EQ(SavedBest(data), s["finalScore"].get<int>());
    EXPECT_TRUE(first["errors"].empty()) << first["errors"].dump();

    const nlohmann::json second = RunSurvival(data, "second");
    ASSERT_TRUE(second.is_object() && second.contains("survival")) << second.dump(2);
    // With scores of 31 and then 27, for example, the report and the file must both still say 31.
    const int best = std::max(s["finalScore"].get<int>(), second["survival"]["finalScore"].get<int>());
    EXPECT_FALSE(second["survival"]["warningClosed"].get<bool>())
        << "the warning shows on the first run only";
    EXPECT_EQ(second["survival"]["bestScore"].get<int>(), best);
    EXPECT_EQ(SavedBest(data), best);
}
