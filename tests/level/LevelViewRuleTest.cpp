#include "level/LevelChecker.h"
#include "game/ContentChecker.h"
#include "level/LevelData.h"
#include "level/LevelViewRule.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// The checker's rule that every unit can be seen when its room starts, from the game's own view and
// remote numbers, at a 9:16 and a 9:21 screen.
namespace {
std::vector<ContentProblem> ProblemsOf(const std::string& units, const std::string& path =
                                                                     R"([{"at": [0,0,0], "stop": true}])") {
    const std::string text = R"({"rooms": 2, "path": )" + path + R"(, "units": )" + units + "}";
    std::vector<ContentProblem> problems;
    const LevelData level = LevelData::FromJson(nlohmann::json::parse(text), problems);
    EXPECT_TRUE(problems.empty());
    LevelViewRule::Check(level, LevelViewRule::View::OfTheGame(), problems);
    return problems;
}

struct SightCase {
    const char* what;
    const char* unit;
    const char* expected; // the start of the problem, or "" for none
};

const SightCase CASES[] = {
    {"a walker ahead on the left", R"({"variant": "ground", "room": 1, "at": [-1, 0, 9]})", ""},
    {"a walker ahead on the right, over the remote", R"({"variant": "ground", "room": 1, "at": [1, 0, 9]})", ""},
    {"a walker behind the player", R"({"variant": "ground", "room": 1, "at": [0, 0, -6], "yaw": 0})",
     "starts outside of the 9:16 view"},
    {"a walker past the view's edge", R"({"variant": "ground", "room": 1, "at": [5, 0, 8]})",
     "starts outside of the 9:16 view"},
    {"a walker close in the remote's corner", R"({"variant": "ground", "room": 1, "at": [0.3, 0, 1.6]})",
     "starts behind the remote"},
    {"a flyer high over the player", R"({"variant": "fly", "room": 1, "at": [0, 6, 5]})",
     "starts outside of the 9:16 view"},
    {"the same, marked to be looked for",
     R"({"variant": "ground", "room": 1, "at": [0, 0, -6], "yaw": 0, "lookFor": true})", ""},
};
} // namespace

TEST(LevelViewRule, NamesEveryUnitThatStartsOutOfSight) {
    for (const SightCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const auto problems = ProblemsOf(std::string("[") + c.unit + "]");
        if (c.expected[0] == '\0') {
            EXPECT_TRUE(problems.empty()) << problems.front().message;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].field, "units[0]");
        EXPECT_EQ(problems[0].message.rfind(c.expected, 0), 0u) << problems[0].message;
    }
}

// A later room is seen the way the path walks into it: units straight ahead of a stop reached going
// right are in view, the same spot seen from the start's own direction would not be.
TEST(LevelViewRule, ALaterRoomIsSeenTheWayThePathArrives) {
    const std::string bend = R"([{"at": [0,0,0], "stop": true}, {"at": [0,0,10]}, {"at": [8,0,10], "stop": true}])";
    EXPECT_TRUE(ProblemsOf(R"([{"variant": "ground", "room": 1, "at": [0,0,8]},
                               {"variant": "ground", "room": 2, "at": [17,0,10]}])",
                           bend)
                    .empty());
    const auto problems = ProblemsOf(R"([{"variant": "ground", "room": 1, "at": [0,0,8]},
                                         {"variant": "ground", "room": 2, "at": [8,0,19]}])",
                                     bend);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field, "units[1]");
    EXPECT_NE(problems[0].message.find("room 2"), std::string::npos) << problems[0].message;
}

// Through the content check, as a designer meets it: file and field, and the way out.
TEST(LevelViewRule, TheContentCheckNamesTheFileAndField) {
    TempDir dir;
    std::filesystem::copy(ZW_TEST_CONTENT_DIR "/levels", dir.Path() + "/levels",
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy(ZW_TEST_CONTENT_DIR "/units", dir.Path() + "/units",
                          std::filesystem::copy_options::recursive);
    std::ofstream(dir.File("levels/level_02.json")) << R"({"rooms": 1, "path": [{"at": [0,0,0], "stop": true}],
      "units": [{"variant": "ground", "room": 1, "at": [0,0,8]}, {"variant": "ground", "room": 1, "at": [0,0,-6]}]})";
    ContentChecker checker(dir.Path());
    checker.Add("levels", &LevelChecker::CheckAll);
    EXPECT_FALSE(checker.Run());
    ASSERT_EQ(checker.Errors().size(), 1u);
    EXPECT_EQ(checker.Errors()[0].rfind("levels/level_02.json: units[1]: starts outside", 0), 0u)
        << checker.Errors()[0];
    EXPECT_NE(checker.Errors()[0].find("\"lookFor\": true"), std::string::npos);
}
