/*
 * Saves and loads small JSON files through JsonFile by bare name, then checks the bytes on disk,
 * the value read back and the messages gathered in lines. A file that cannot be used turns up
 * beside its old path with .corrupt added, so the tests look at both names. The nesting test skips
 * the disk and hands text straight to the two parsers. State such as lines and the .corrupt file
 * carries over between loop rounds and has to be cleared in each.
 */
#include "StorageTest.h"

#include "platform/JsonFile.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

using JsonFileTest = StorageTest;

namespace {
// Both the exact bytes a write must give and sound input for the other tests. 33.333335876464844
// is the float 33.333336f widened to a double, so its digits must survive the trip through the
// file.
const std::string SKILLS = R"({"listOfSkillData":[{"id":1,"percent":33.333335876464844,"unlock":false}]})";
}

// Insertion order matters here: with keys sorted by name, currentHighestScore would come first and
// the comparison of the text would fail.
TEST_F(JsonFileTest, WritesOneCompactLineInDeclarationOrder) {
    Json user;
    user["currentLevel"] = 1;
    user["currentSkin"] = 1;
    user["currentSkillProcess"] = 1;
    user["currentHighestScore"] = 0;
    Json skill;
    skill["id"] = 1;
    skill["percent"] = 33.333336f;
    skill["unlock"] = false;
    Json skills;
    // Json::array makes this a list of one object, which is the shape the expected text has.
    skills["listOfSkillData"] = Json::array({skill});

    ASSERT_TRUE(JsonFile::Write("USER_DATA.json", user));
    ASSERT_TRUE(JsonFile::Write("SKILL_DATA.json", skills));

    EXPECT_EQ(Read(DataFolder::File("USER_DATA.json")),
              R"({"currentLevel":1,"currentSkin":1,"currentSkillProcess":1,"currentHighestScore":0})");
    EXPECT_EQ(Read(DataFolder::File("SKILL_DATA.json")), SKILLS);
    std::optional<Json> back = JsonFile::Read("SKILL_DATA.json");
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["listOfSkillData"][0]["percent"].get<float>(), 33.333336f);
}

TEST_F(JsonFileTest, EveryTruncationOfAFileReadsAsNoneAndIsKeptAside) {
    std::string path = DataFolder::File("SKILL_DATA.json");
    // Stops one short of the full text: the last character closes the outer object, so no shorter
    // piece is valid JSON. Length 0 is the empty file, which counts as damaged and not as missing.
    for (size_t length = 0; length < SKILLS.size(); ++length) {
        SCOPED_TRACE(SKILLS.substr(0, length));
        lines.clear();
        // Removes the copy kept in the round before, so the one found below must come from this
        // round.
        Files::Delete(path + ".corrupt");
        ASSERT_TRUE(JsonFile::WriteText("SKILL_DATA.json", SKILLS.substr(0, length)));

        EXPECT_FALSE(JsonFile::Read("SKILL_DATA.json").has_value());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos);
        EXPECT_FALSE(JsonFile::Exists("SKILL_DATA.json"));
        EXPECT_EQ(Read(path + ".corrupt"), SKILLS.substr(0, length));
    }
}

// Absence is a normal state: the read gives none, the delete reports false, and neither logs nor
// leaves a .corrupt file.
TEST_F(JsonFileTest, MissingFileReadsAsNoneWithoutNoise) {
    EXPECT_FALSE(JsonFile::Exists("SHOP_DATA.json"));
    EXPECT_FALSE(JsonFile::Read("SHOP_DATA.json").has_value());
    EXPECT_FALSE(JsonFile::Delete("SHOP_DATA.json"));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(Files::Exists(DataFolder::File("SHOP_DATA.json.corrupt")));
}

// The bytes ff and fe never occur in UTF-8, and nlohmann's default dump throws on them. The write
// has to succeed all the same and leave text that parses.
TEST_F(JsonFileTest, NameThatIsNotUtf8IsWrittenNotThrown) {
    Json value;
    value["name"] = std::string("Zap\xff\xfewell");
    EXPECT_TRUE(JsonFile::Write("odd.json", value));
    EXPECT_TRUE(JsonFile::Read("odd.json").has_value());
}

TEST_F(JsonFileTest, DeepNestingIsRefusedBeforeItIsParsed) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    // The last two rows guard against refusing too much: exactly MAX_DEPTH levels still parse, and
    // brackets inside a string add no depth, even with an escaped quote after them.
    const Case cases[] = {
        {"60000 arrays", std::string(60000, '[') + std::string(60000, ']'), false},
        {"60000 objects", [] {
             std::string t;
             for (int i = 0; i < 60000; ++i) t += "{\"a\":";
             return t + "1" + std::string(60000, '}');
         }(),
         false},
        {"as deep as allowed", std::string(JsonText::MAX_DEPTH, '[') + std::string(JsonText::MAX_DEPTH, ']'), true},
        {"brackets inside a text", "{\"a\":\"" + std::string(1000, '[') + "\\\"\"}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonFile::Parse(c.text).has_value(), c.parses);
        EXPECT_EQ(JsonText::Parse(c.text).has_value(), c.parses);
    }
}

// What a read refuses for what it is (too large, a link, no regular file) is moved aside unread, so the
// next save cannot replace it: a 17 MiB file of sound progress padded with blanks is still there for a
// person, and a link's target outside the folder is neither copied nor written.
TEST_F(JsonFileTest, ARefusedFileIsMovedAsideUnreadBeforeASaveTakesItsPlace) {
    TempDir outside;
    const std::string theirs = outside.File("notes.txt");
    ASSERT_TRUE(Files::WriteAtomic(theirs, "a person's notes, no JSON"));
    // Valid JSON followed by blanks up to exactly 17 MiB, so its size is the only ground for
    // refusing it.
    const std::string padded = SKILLS + std::string((size_t(17) << 20) - SKILLS.size(), ' ');
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> put;
        bool isLink;
    };
    const Case cases[] = {
        {"17 MiB of sound progress padded with blanks",
         [&](const std::string& path) { ASSERT_TRUE(Files::WriteAtomic(path, padded)); }, false},
        {"a link to a file outside the folder",
         [&](const std::string& path) { ASSERT_EQ(symlink(theirs.c_str(), path.c_str()), 0); }, true},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, false},
        {"a folder", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("SKILL_DATA.json");
        // A failed ASSERT in put leaves only the lambda; the lstat check below then ends the test,
        // as nothing stands at the path.
        c.put(path);
        struct stat before {};
        // lstat looks at the link itself, so the inode compared later is the link's and not its
        // target's.
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        lines.clear();

        EXPECT_FALSE(JsonFile::Read("SKILL_DATA.json").has_value());
        EXPECT_EQ(LinesWith("moved to " + path + ".corrupt"), 1);
        EXPECT_TRUE(JsonFile::Write("SKILL_DATA.json", Json::parse(SKILLS)));

        EXPECT_EQ(Read(path), SKILLS) << "the save takes the name";
        struct stat kept {};
        ASSERT_EQ(lstat((path + ".corrupt").c_str(), &kept), 0) << "what was refused is still there";
        EXPECT_EQ(kept.st_ino, before.st_ino) << "moved, not copied";
        EXPECT_EQ(S_ISLNK(kept.st_mode), c.isLink);
        EXPECT_EQ(Read(theirs), "a person's notes, no JSON");
        // remove_all because the kept item may be a folder; it removes a link without touching the
        // target.
        fs::remove_all(path + ".corrupt");
        fs::remove(path);
    }
}
