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
// The fixture takes the place of level `id` (level 3 is where the volume buttons are taught).
nlohmann::json PlayFixture(const char* level, const std::string& flags, int id = 1) {
    TempDir content;
    std::filesystem::copy(ZW_TEST_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    std::ofstream(content.File("levels/level_0" + std::to_string(id) + ".json")) << level;
    TempDir data;
    const std::string report = data.File("r.json");
    const std::string log = data.File("run.log");
    const std::string command = std::string(ZW_ZAPWELL_BINARY) + " --headless --autoplay --level " +
                                std::to_string(id) + " --levels 1 " + flags + " --content-dir " + content.Path() +
                                " --data-dir " + data.Path() +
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

// One little walker (half the size of its look) far ahead, and one press of power.
const char* LITTLE_ONE = R"({"rooms": 1, "powerButtonCount": 1,
  "path": [{"at": [0, 0, 0], "stop": true}],
  "units": [{"variant": "ground", "room": 1, "state": "Enemy", "at": [0.5, 0, 11], "yaw": 180, "scale": 0.5}],
  "scenery": [{"kind": "floor", "at": [0, -0.1, 6], "size": [12, 0.2, 16]}]})";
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

// Both bots follow the + hint: a little one is grown twice (to 0.9 of its look), once each squash has
// settled, and then put to sleep: three presses that land, not a string of them.
TEST(BotReportTest, TheBotsGrowALittleOneBeforePuttingItToSleep) {
    for (const char* bot : {"expert", "novice"}) {
        SCOPED_TRACE(bot);
        const nlohmann::json r = PlayFixture(LITTLE_ONE, std::string("--bot ") + bot, 3);
        ASSERT_TRUE(r.is_object() && r.contains("levels") && r["levels"].size() == 1u) << r.dump(2);
        const nlohmann::json& run = r["levels"][0];
        EXPECT_TRUE(run.value("won", false)) << run.dump(2);
        EXPECT_EQ(run.value("presses", 0) - run.value("misses", 0), 3) << run.dump(2);
    }
}

namespace {
// The novice's wins of a level over seeds 1 to 10, each from a fresh data folder on its first try.
int NoviceWinsOfTen(int level, std::string& lost) {
    int wins = 0;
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
    return wins;
}
} // namespace

// The expert wins the boss fights whatever the channel button rolls. These seeds lost before: an angry
// flyer diving while the bot lined up a far unit (level 16), and a muted speaker shrunk into walking at
// the player (level 24).
struct ExpertSeed {
    int level;
    int seed;
};

class ExpertSeedTest : public ::testing::TestWithParam<ExpertSeed> {};

TEST_P(ExpertSeedTest, TheExpertWins) {
    TempDir data;
    const std::string report = data.File("r.json");
    const std::string command = std::string(ZW_ZAPWELL_BINARY) + " --headless --autoplay --level " +
                                std::to_string(GetParam().level) + " --levels 1 --seed " +
                                std::to_string(GetParam().seed) + " --content-dir " + ZW_TEST_CONTENT_DIR +
                                " --data-dir " + data.Path() + " --report " + report + " > " + data.File("run.log") +
                                " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const nlohmann::json r = nlohmann::json::parse(Files::ReadText(report).value_or("{}"), nullptr, false);
    EXPECT_TRUE(r.is_object() && r.value("won", 0) == 1);
}

INSTANTIATE_TEST_SUITE_P(HardSeeds, ExpertSeedTest,
                         ::testing::Values(ExpertSeed{16, 41}, ExpertSeed{16, 49}, ExpertSeed{16, 87},
                                           ExpertSeed{16, 95}, ExpertSeed{24, 33}, ExpertSeed{24, 75}),
                         [](const ::testing::TestParamInfo<ExpertSeed>& info) {
                             return "Level" + std::to_string(info.param.level) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

// A first-time player gets through the first levels on the first try: level 1 with every seed, each of
// levels 2 to 12 with nine seeds of ten.
class NoviceFirstLevelsTest : public ::testing::TestWithParam<int> {};

TEST_P(NoviceFirstLevelsTest, TheNoviceWinsOnTheFirstTry) {
    const int level = GetParam();
    std::string lost;
    EXPECT_GE(NoviceWinsOfTen(level, lost), level == 1 ? 10 : 9) << "lost with seeds" << lost;
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, NoviceFirstLevelsTest, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// The later levels press harder but stay fair to a first-time player: eight seeds of ten or better each
// (they are tuned to nine or ten, so a change of the view, the remote or a level that costs a player two
// wins shows here).
class NoviceLaterLevelsTest : public ::testing::TestWithParam<int> {};

TEST_P(NoviceLaterLevelsTest, TheNoviceWinsMostFirstTries) {
    std::string lost;
    EXPECT_GE(NoviceWinsOfTen(GetParam(), lost), 8) << "lost with seeds" << lost;
}

INSTANTIATE_TEST_SUITE_P(LaterLevels, NoviceLaterLevelsTest, ::testing::Range(13, 31),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
