#include "platform/Files.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

// The bot plays each authored level on its own, from a fresh data folder (no skill earned yet), through
// the real binary on the stepped clock. One test per level, so ctest runs them side by side; a level that
// hangs shows as stalled with its room and the units still hostile.
namespace {
int AuthoredLevels() {
    const std::string path = std::string(ZW_TEST_CONTENT_DIR) + "/levels/catalogue.json";
    const nlohmann::json catalogue = nlohmann::json::parse(Files::ReadText(path).value_or("{}"), nullptr, false);
    const auto levels = catalogue.is_object() ? catalogue.find("levels") : catalogue.end();
    return levels != catalogue.end() && levels->is_array() ? static_cast<int>(levels->size()) : 0;
}

nlohmann::json Autoplay(int from, int levels, const std::string& extra = "") {
    TempDir data;
    const std::string report = data.File("r.json");
    const std::string log = data.File("run.log");
    const std::string command = std::string(ZW_ZAPWELL_BINARY) + " --headless --autoplay --level " +
                                std::to_string(from) + " --levels " + std::to_string(levels) + extra +
                                " --content-dir " + ZW_TEST_CONTENT_DIR + " --data-dir " + data.Path() +
                                " --report " + report + " > " + log + " 2>&1";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << Files::ReadText(log).value_or("");
    return nlohmann::json::parse(Files::ReadText(report).value_or("{}"), nullptr, false);
}

class EveryLevelPlaysTest : public ::testing::TestWithParam<int> {};
} // namespace

TEST_P(EveryLevelPlaysTest, TheBotWinsItWithoutAStall) {
    const nlohmann::json r = Autoplay(GetParam(), 1);
    ASSERT_TRUE(r.is_object() && r.contains("levels") && r["levels"].size() == 1u) << r.dump(2);
    const nlohmann::json& run = r["levels"][0];
    EXPECT_FALSE(run.value("stalled", true)) << "stalled in room " << run.value("stallRoom", 0) << ", still hostile "
                                             << run.value("hostile", nlohmann::json::array()).dump();
    EXPECT_TRUE(run.value("won", false)) << r.dump(2);
    EXPECT_EQ(run.value("level", 0), GetParam());
    EXPECT_GT(run.value("presses", 0), 0);
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}

INSTANTIATE_TEST_SUITE_P(Authored, EveryLevelPlaysTest, ::testing::Range(1, AuthoredLevels() + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// The whole catalogue in one sitting, as a player would go through it, skills earned on the way.
TEST(EveryLevelPlaysInOneRunTest, TheBotWinsTheWholeCatalogueAndReportsEachLevel) {
    const int levels = AuthoredLevels();
    ASSERT_GE(levels, 30);
    const nlohmann::json r = Autoplay(1, levels);
    ASSERT_TRUE(r.is_object()) << r.dump(2);
    EXPECT_EQ(r.value("won", -1), levels) << r.dump(2);
    EXPECT_EQ(r.value("lost", -1), 0);
    EXPECT_EQ(r.value("stalled", -1), 0);
    ASSERT_EQ(r["levels"].size(), static_cast<size_t>(levels));
    bool anySkill = false;
    for (int i = 0; i < levels; ++i) {
        const nlohmann::json& run = r["levels"][i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(run.value("level", 0), i + 1);
        EXPECT_GT(run.value("frames", 0), 0);
        EXPECT_GT(run.value("seconds", 0.0), 0.0);
        EXPECT_GT(run.value("presses", 0), 0);
        ASSERT_TRUE(run.contains("skillUsed"));
        anySkill = anySkill || run["skillUsed"].get<bool>();
    }
    EXPECT_TRUE(anySkill) << "skills earned on the way get used";
    EXPECT_TRUE(r["errors"].empty()) << r["errors"].dump();
}
