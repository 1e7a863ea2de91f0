#include "platform/Files.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The bot plays each authored level on its own, from a fresh data folder (no skill earned yet), through
// the real binary on the stepped clock. One test per level, so ctest runs them side by side; a level that
// hangs shows as stalled with its room and the units still hostile.
namespace {
int AuthoredLevels() {
    const std::string path = std::string(ZW_TEST_CONTENT_DIR) + "/levels/catalogue.json";
    const nlohmann::json catalogue =
        nlohmann::json::parse(Files::ReadText(path).value_or("{}"), nullptr, false);
    const auto levels = catalogue.is_object() ? catalogue.find("levels") : catalogue.end();
    return levels != catalogue.end() && levels->is_array() ? static_cast<int>(levels->size()) : 0;
}

nlohmann::json Autoplay(int from, int levels, const std::string& contentDir = ZW_TEST_CONTENT_DIR) {
    TempDir data;
    const std::string report = data.File("r.json");
    const std::string log = data.File("run.log");
    const std::string command = std::string(ZW_ZAPWELL_BINARY) + " --headless --autoplay --level " +
                                std::to_string(from) + " --levels " + std::to_string(levels) +
                                " --content-dir " + contentDir + " --data-dir " + data.Path() + " --report " +
                                report + " > " + log + " 2>&1";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << Files::ReadText(log).value_or("");
    return nlohmann::json::parse(Files::ReadText(report).value_or("{}"), nullptr, false);
}

// Results the bot may take on one level: a loss or two before the win.
constexpr int RESULTS_PER_LEVEL = 3;
// Losses the whole run may take on the way.
constexpr int RETRIES_IN_ONE_RUN = 5;

class EveryLevelPlaysTest : public ::testing::TestWithParam<int> {};
} // namespace

// The bot is a player, not an oracle: a level it loses it retries, as a person would. A stall (neither
// win nor loss in two minutes of game time) is a fault of the level or the game and fails at once.
TEST_P(EveryLevelPlaysTest, TheBotWinsItWithoutAStall) {
    const nlohmann::json r = Autoplay(GetParam(), RESULTS_PER_LEVEL);
    ASSERT_TRUE(r.is_object() && r.contains("levels")) << r.dump(2);
    EXPECT_EQ(r.value("stalled", -1), 0) << r.dump(2);
    bool won = false;
    for (const nlohmann::json& run : r["levels"]) {
        EXPECT_FALSE(run.value("stalled", true))
            << "level " << run.value("level", 0) << " stalled in room " << run.value("stallRoom", 0)
            << ", still hostile " << run.value("hostile", nlohmann::json::array()).dump();
        EXPECT_GT(run.value("presses", 0), 0);
        if (run.value("level", 0) == GetParam() && run.value("won", false)) won = true;
    }
    EXPECT_TRUE(won) << r.dump(2);
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}

INSTANTIATE_TEST_SUITE_P(Authored, EveryLevelPlaysTest, ::testing::Range(1, AuthoredLevels() + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// The whole catalogue in one sitting from a fresh data folder, as a player would go through it, skills
// earned on the way; a lost level is retried, a stall fails.
TEST(EveryLevelPlaysInOneRunTest, TheBotWinsTheWholeCatalogueAndReportsEachLevel) {
    const int levels = AuthoredLevels();
    ASSERT_GE(levels, 30);
    const nlohmann::json r = Autoplay(1, levels + RETRIES_IN_ONE_RUN);
    ASSERT_TRUE(r.is_object() && r.contains("levels")) << r.dump(2);
    EXPECT_EQ(r.value("stalled", -1), 0) << r.dump(2);
    std::vector<bool> won(levels + 1, false);
    bool anySkill = false;
    for (const nlohmann::json& run : r["levels"]) {
        const int level = run.value("level", 0);
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_FALSE(run.value("stalled", true)) << run.dump();
        EXPECT_GT(run.value("frames", 0), 0);
        EXPECT_GT(run.value("seconds", 0.0), 0.0);
        EXPECT_GT(run.value("presses", 0), 0);
        ASSERT_TRUE(run.contains("skillUsed"));
        anySkill = anySkill || run["skillUsed"].get<bool>();
        if (level >= 1 && level <= levels && run.value("won", false)) won[level] = true;
    }
    for (int level = 1; level <= levels; ++level)
        EXPECT_TRUE(won[level]) << "level " << level << " never won";
    EXPECT_TRUE(anySkill) << "skills earned on the way get used";
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}

// The guard itself: a level whose only hostile unit is walled in beyond the ray's reach can neither be
// won nor lost; the report says so, with the room and the unit.
TEST(EveryLevelPlaysStallTest, AHangingLevelIsReportedStalledWithItsRoomAndHostileUnits) {
    TempDir content;
    std::filesystem::copy(ZW_TEST_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    const char* walledIn = R"({"rooms": 1, "powerButtonCount": 1,
      "path": [{"at": [0, 0, 0], "stop": true}],
      "units": [{"variant": "ground", "room": 1, "state": "Enemy", "at": [0, 0, 40], "yaw": 180}],
      "scenery": [{"kind": "floor", "at": [0, -0.1, 20], "size": [14, 0.2, 48]},
                  {"kind": "wall", "at": [0, 2, 34], "size": [14, 4, 0.5]}]})";
    std::ofstream(content.File("levels/level_01.json")) << walledIn;
    const nlohmann::json r = Autoplay(1, 1, content.Path());
    ASSERT_TRUE(r.is_object() && r.contains("levels") && r["levels"].size() == 1u) << r.dump(2);
    EXPECT_EQ(r.value("stalled", 0), 1);
    EXPECT_EQ(r.value("won", -1), 0);
    EXPECT_EQ(r.value("lost", -1), 0);
    const nlohmann::json& run = r["levels"][0];
    EXPECT_TRUE(run.value("stalled", false));
    EXPECT_EQ(run.value("stallRoom", 0), 1);
    ASSERT_EQ(run["hostile"].size(), 1u) << run.dump();
    EXPECT_NE(run["hostile"][0].get<std::string>().find("(room 1)"), std::string::npos);
    EXPECT_GE(run.value("seconds", 0.0), 120.0);
    ASSERT_EQ(r["errors"].size(), 1u);
    EXPECT_NE(r["errors"][0].get<std::string>().find("level 1 stalled in room 1 with 1 hostile units"),
              std::string::npos);
}

// A headless run is the same game every time: the stepped clock seeds the one random generator, so a
// level the bot lost once it loses again, and a test that passed passes again.
TEST(EveryLevelPlaysRepeatTest, TwoHeadlessRunsOfTheSameLevelsPlayTheSameGame) {
    const nlohmann::json first = Autoplay(24, 3);
    const nlohmann::json second = Autoplay(24, 3);
    ASSERT_TRUE(first.is_object() && second.is_object());
    ASSERT_EQ(first["levels"].size(), second["levels"].size());
    for (size_t i = 0; i < first["levels"].size(); ++i) {
        SCOPED_TRACE("result " + std::to_string(i));
        for (const char* key : {"level", "won", "frames", "presses"})
            EXPECT_EQ(first["levels"][i][key], second["levels"][i][key]) << key;
    }
}
