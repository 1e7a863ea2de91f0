#include "platform/Files.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

// The bots through the real binary on the stepped clock, on a copy of the content whose first level is
// a small fixture, from a fresh data folder.
namespace {
nlohmann::json PlayFixture(const char* level, const std::string& flags) {
    TempDir content;
    std::filesystem::copy(ZW_TEST_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    std::ofstream(content.File("levels/level_01.json")) << level;
    TempDir data;
    const std::string report = data.File("r.json");
    const std::string log = data.File("run.log");
    const std::string command = std::string(ZW_ZAPWELL_BINARY) + " --headless --autoplay --level 1 --levels 1 " +
                                flags + " --content-dir " + content.Path() + " --data-dir " + data.Path() +
                                " --report " + report + " > " + log + " 2>&1";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << Files::ReadText(log).value_or("");
    return nlohmann::json::parse(Files::ReadText(report).value_or("{}"), nullptr, false);
}

// Room 1: a walker 8 m ahead at 1 m/s and a sleeper nearer that walks nowhere. Room 2, from the stop 4 m
// on: an angry walker 9 m ahead at 1.8 m/s, and a walker further off that would come later.
const char* TWO_ROOMS = R"({"rooms": 2, "powerButtonCount": 3,
  "path": [{"at": [0, 0, 0], "stop": true}, {"at": [0, 0, 4], "stop": true}],
  "units": [
    {"variant": "ground", "room": 1, "state": "Enemy", "at": [-1.5, 0, 8], "yaw": 180},
    {"variant": "ground", "room": 1, "state": "Enemy", "asleep": true, "at": [1.5, 0, 3], "yaw": 180},
    {"variant": "ground", "room": 2, "state": "Angry", "at": [1.0, 0, 13], "yaw": 180},
    {"variant": "ground", "room": 2, "state": "Enemy", "at": [-1.0, 0, 14], "yaw": 180}],
  "scenery": [{"kind": "floor", "at": [0, -0.1, 8], "size": [12, 0.2, 24]}]})";

// One walker that starts behind the player, out of the view.
const char* BEHIND = R"({"rooms": 1, "powerButtonCount": 3,
  "path": [{"at": [0, 0, 0], "stop": true}],
  "units": [{"variant": "ground", "room": 1, "state": "Enemy", "at": [0, 0, -9], "yaw": 0}],
  "scenery": [{"kind": "floor", "at": [0, -0.1, 0], "size": [24, 0.2, 24]}]})";
} // namespace

// Each room's first contact is the soonest a hostile unit could reach the player at the room's entry:
// distance over speed of the quickest to arrive, sleepers and later rooms left out.
TEST(BotReportTest, GivesEachRoomsFirstContactAndTheLevelsPressesAndMisses) {
    const nlohmann::json r = PlayFixture(TWO_ROOMS, "");
    ASSERT_TRUE(r.is_object() && r.contains("levels") && r["levels"].size() == 1u) << r.dump(2);
    const nlohmann::json& run = r["levels"][0];
    EXPECT_TRUE(run.value("won", false)) << run.dump(2);
    ASSERT_TRUE(run.contains("firstContact")) << run.dump(2);
    ASSERT_EQ(run["firstContact"].size(), 2u) << run.dump(2);
    EXPECT_NEAR(run["firstContact"][0].get<double>(), std::hypot(1.5, 8.0) / 1.0, 0.25);
    EXPECT_NEAR(run["firstContact"][1].get<double>(), std::hypot(1.0, 9.0) / 1.8, 0.25);
    EXPECT_GE(run.value("presses", 0), 3);
    ASSERT_TRUE(run.contains("misses"));
    EXPECT_LE(run["misses"].get<int>(), run["presses"].get<int>());
}

// The novice knows only what is on the screen: a unit behind it is found by looking round, not by
// reading where it stands, and a tap it makes while the marker holds nothing is counted as a miss.
TEST(BotReportTest, TheNoviceLooksRoundForAUnitBehindItAndWins) {
    const nlohmann::json r = PlayFixture(BEHIND, "--bot novice");
    ASSERT_TRUE(r.is_object() && r.contains("levels") && r["levels"].size() == 1u) << r.dump(2);
    const nlohmann::json& run = r["levels"][0];
    EXPECT_TRUE(run.value("won", false)) << run.dump(2);
    // Turning half a circle at a person's pace, then aiming: seconds, not a frame.
    EXPECT_GT(run.value("seconds", 0.0), 2.5) << run.dump(2);
    EXPECT_GE(run.value("presses", 0), 1);
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}

// A first-time player gets through the first levels on the first try: level 1 with every seed, each of
// levels 2 to 12 with nine seeds of ten, each from a fresh data folder.
class NoviceFirstLevelsTest : public ::testing::TestWithParam<int> {};

TEST_P(NoviceFirstLevelsTest, TheNoviceWinsOnTheFirstTry) {
    const int level = GetParam();
    int wins = 0;
    std::string lost;
    for (int seed = 1; seed <= 10; ++seed) {
        TempDir data;
        const std::string report = data.File("r.json");
        const std::string command = std::string(ZW_ZAPWELL_BINARY) + " --headless --autoplay --bot novice --level " +
                                    std::to_string(level) + " --levels 1 --seed " + std::to_string(seed) +
                                    " --content-dir " + ZW_TEST_CONTENT_DIR + " --data-dir " + data.Path() +
                                    " --report " + report + " > " + data.File("run.log") + " 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        const nlohmann::json r = nlohmann::json::parse(Files::ReadText(report).value_or("{}"), nullptr, false);
        const bool won = r.is_object() && r.value("won", 0) == 1;
        wins += won ? 1 : 0;
        if (!won) lost += " " + std::to_string(seed);
    }
    EXPECT_GE(wins, level == 1 ? 10 : 9) << "lost with seeds" << lost;
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, NoviceFirstLevelsTest, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
