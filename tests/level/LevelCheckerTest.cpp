/*
 * Runs the content check in three ways and reads what it reports: in process over the shipped
 * content, in process over a temporary copy with one file swapped, and through the game binary by
 * exit code and printed text. In the copy tests Write puts a broken file in place, Check runs a
 * new checker over the copy, and Joined turns its errors into one text to search. The last test
 * starts the game itself on a few levels and looks for complaints in its output.
 */
#include "level/LevelChecker.h"
#include "app/ContentCheck.h"
#include "game/ContentChecker.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of its statement, so the whole text is written
// before a checker reads it. An existing file is replaced, not added to.
void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

// A copy of the shipped content where one level file can be replaced.
class LevelCheckerCopy : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(ZW_TEST_CONTENT_DIR "/levels", _dir.Path() + "/levels", fs::copy_options::recursive);
        // Levels name unit looks (the arena's side bosses wear their own), which the checker finds here.
        fs::copy(ZW_TEST_CONTENT_DIR "/units", _dir.Path() + "/units", fs::copy_options::recursive);
    }
    // A new checker on each call keeps the errors of an earlier run out of the result. Only the
    // level check is registered, so a copy of levels and units is enough.
    std::vector<std::string> Check() {
        ContentChecker checker(_dir.Path());
        checker.Add("levels", &LevelChecker::CheckAll);
        checker.Run();
        return checker.Errors();
    }
    TempDir _dir;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    return all;
}

// Two stop points match the two rooms and each room has one unit, so this passes as it stands. The
// cases below edit it by exact text, so its spacing and the order of its keys matter.
const char* GOOD_LEVEL = R"({"rooms": 2, "powerButtonCount": 2,
  "path": [{"at": [0,0,0], "stop": true}, {"at": [0,0,8]}, {"at": [0,0,16], "stop": true}],
  "units": [{"variant": "ground", "room": 1, "at": [0,0,9]}, {"variant": "fly", "room": 2, "at": [0,2,25]}]})";
} // namespace

// Every check the game registers, over the content it ships.
TEST(LevelChecker, ShippedContentPasses) {
    ContentChecker checker(ZW_TEST_CONTENT_DIR);
    AddContentChecks(checker);
    EXPECT_TRUE(checker.Run()) << Joined(checker.Errors());
    // A run that found no files would report no errors either; the count rules out such an empty
    // pass.
    EXPECT_GT(checker.FilesRead(), 10);
}

struct BrokenCase {
    const char* what;
    std::string levelText;
    const char* expectedLine; // what the report must hold, with file and field
};

TEST_F(LevelCheckerCopy, EachFaultIsNamedWithFileAndField) {
    std::string good = GOOD_LEVEL;
    // Edits a copy, so the cases do not add up. Only the first match changes, and it must exist:
    // replace throws when find returns npos. The closing quote in "room": 2 keeps "rooms": 2 from
    // matching.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // One edit can upset more than one rule: moving the second unit to room 3 also empties room 2.
    // So each expected line is searched for within the report, not compared with the whole of it.
    const BrokenCase cases[] = {
        {"no stop point",
         R"({"rooms": 1, "path": [{"at": [0,0,0]}, {"at": [0,0,5]}], "units": [{"room": 1}]})",
         "levels/level_03.json: path: has no stop point"},
        {"no points", R"({"rooms": 1, "path": [], "units": [{"room": 1}]})",
         "levels/level_03.json: path: has no points"},
        {"room beyond the count", with("\"room\": 2", "\"room\": 3"),
         "levels/level_03.json: units[1].room: room 3 does not exist"},
        {"room zero", with("\"room\": 1", "\"room\": 0"),
         "levels/level_03.json: units[0].room: room 0 does not exist"},
        {"boss level without boss", with("\"rooms\": 2", "\"haveBoss\": true, \"rooms\": 2"),
         "levels/level_03.json: boss: is missing"},
        {"unknown look", with("\"variant\": \"fly\"", "\"variant\": \"fly\", \"look\": \"no_such_look\""),
         "levels/level_03.json: units[1].look: look \"no_such_look\" does not exist"},
        {"unknown variant", with("\"fly\"", "\"dragon\""), "levels/level_03.json: units[1].variant:"},
        {"a room nobody makes hostile",
         with("\"variant\": \"fly\"", "\"variant\": \"fly\", \"state\": \"Stun\""),
         "levels/level_03.json: units: room 2 has no unit that starts hostile"},
        {"too few stop points", with("\"rooms\": 2", "\"rooms\": 3"),
         "levels/level_03.json: path: 2 stop points for 3 rooms"},
        {"truncated file", good.substr(0, good.size() / 2),
         "levels/level_03.json: (file): is not valid JSON"},
    };
    for (const auto& c : cases) {
        Write(_dir.File("levels/level_03.json"), c.levelText);
        std::string report = Joined(Check());
        EXPECT_NE(report.find(c.expectedLine), std::string::npos) << c.what << "\n" << report;
    }
    // The unedited level must give an empty report, which shows that the faults above came from
    // the edits and not from the base text or the rest of the copy.
    Write(_dir.File("levels/level_03.json"), good);
    EXPECT_EQ(Joined(Check()), "");
}

TEST_F(LevelCheckerCopy, CatalogueIdsMustRunFromOne) {
    // An id must be its index plus one, so the entry at index 1 should be 2 and its 3 is reported.
    Write(
        _dir.File("levels/catalogue.json"),
        R"({"arena": "arena.json", "levels": [{"id": 1, "file": "level_01.json"}, {"id": 3, "file": "level_02.json"}]})");
    std::string report = Joined(Check());
    EXPECT_NE(report.find("levels/catalogue.json: levels[1].id: is 3, expected 2"), std::string::npos)
        << report;
}

TEST_F(LevelCheckerCopy, CheckContentFlagFailsOnABrokenCopyAndPassesOnTheShippedOne) {
    Write(_dir.File("levels/level_02.json"),
          R"({"rooms": 1, "path": [{"at": [0,0,0]}], "units": [{"room": 1}]})");
    // The order of the redirections matters: 2>&1 after the file sends errors there too, before it
    // they would go to the old output.
    std::string broken = std::string(ZW_ZAPWELL_BINARY) + " --check-content --content-dir " + _dir.Path() +
                         " > " + _dir.File("out.txt") + " 2>&1";
    EXPECT_NE(std::system(broken.c_str()), 0);
    std::ifstream out(_dir.File("out.txt"));
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("levels/level_02.json: path: has no stop point"), std::string::npos) << text;

    std::string shipped = std::string(ZW_ZAPWELL_BINARY) + " --check-content > /dev/null 2>&1";
    EXPECT_EQ(std::system(shipped.c_str()), 0);
}

TEST(ContentChecker, KnowsTheShippedSoundsAndSprites) {
    ContentChecker checker(ZW_TEST_CONTENT_DIR);
    EXPECT_TRUE(checker.SoundExists("RunRoom"));
    EXPECT_FALSE(checker.SoundExists("NoSuchSound"));
    ASSERT_FALSE(checker.Stems("ui", ".json").empty());
    EXPECT_TRUE(checker.SpriteExists("arrow_pointer"));
    EXPECT_FALSE(checker.SpriteExists("no_such_sprite"));
    // Asked last, so it also shows that looking up the unknown names above added no error.
    EXPECT_TRUE(checker.Ok()) << "the atlas index reads";
}

TEST(LevelFlag, TheGameStartsOnAnAuthoredOrADrawnLevel) {
    for (int level : {7, 16, 40}) {
        // A new data directory for each level keeps anything saved by one run away from the next.
        TempDir data;
        std::string run = std::string(ZW_ZAPWELL_BINARY) + " --headless --frames 20 --level " +
                          std::to_string(level) + " --data-dir " + data.Path() + " > " +
                          data.File("out.txt") + " 2>&1";
        EXPECT_EQ(std::system(run.c_str()), 0) << "level " << level;
        std::ifstream out(data.File("out.txt"));
        std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("Level file"), std::string::npos) << text;
        EXPECT_EQ(text.find("No level"), std::string::npos) << text;
    }
}
