/*
 * Checks how JSON values reach the data folder and come back: the exact text written, the empty
 * result for a missing or damaged file, and the nesting limit put on text before it is parsed. The
 * tests count the log lines caught by the fixture, so damage must be reported once and a missing
 * file not at all. A file that cannot be parsed moves to the same path with .corrupt added, so the
 * checks look at both names.
 */
#include "StorageTest.h"

#include "platform/JsonFile.h"

using JsonFileTest = StorageTest;

namespace {
// The long percent is the float 33.333336f widened to double and printed with the fewest digits
// that read back as the same double.
const std::string SKILLS = R"({"listOfSkillData":[{"id":1,"percent":33.333335876464844,"unlock":false}]})";
}

TEST_F(JsonFileTest, WritesOneCompactLineInDeclarationOrder) {
    Json user;
    // These keys are not in alphabetical order, so an object that sorted its keys would fail the
    // text comparison below.
    user["currentLevel"] = 1;
    user["currentSkin"] = 1;
    user["currentSkillProcess"] = 1;
    user["currentHighestScore"] = 0;
    Json skill;
    skill["id"] = 1;
    skill["percent"] = 33.333336f;
    skill["unlock"] = false;
    Json skills;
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
    // Length 0 is the empty file and the last round lacks only the closing brace; no shorter piece
    // of an object is valid JSON.
    for (size_t length = 0; length < SKILLS.size(); ++length) {
        SCOPED_TRACE(SKILLS.substr(0, length));
        lines.clear();
        // Removes the copy set aside in the round before, so the last check sees this round's
        // text.
        Files::Delete(path + ".corrupt");
        ASSERT_TRUE(JsonFile::WriteText("SKILL_DATA.json", SKILLS.substr(0, length)));

        EXPECT_FALSE(JsonFile::Read("SKILL_DATA.json").has_value());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos);
        EXPECT_FALSE(JsonFile::Exists("SKILL_DATA.json"));
        EXPECT_EQ(Read(path + ".corrupt"), SKILLS.substr(0, length));
    }
}

TEST_F(JsonFileTest, MissingFileReadsAsNoneWithoutNoise) {
    EXPECT_FALSE(JsonFile::Exists("SHOP_DATA.json"));
    EXPECT_FALSE(JsonFile::Read("SHOP_DATA.json").has_value());
    EXPECT_FALSE(JsonFile::Delete("SHOP_DATA.json"));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(Files::Exists(DataFolder::File("SHOP_DATA.json.corrupt")));
}

TEST_F(JsonFileTest, NameThatIsNotUtf8IsWrittenNotThrown) {
    Json value;
    // The bytes ff and fe occur nowhere in valid UTF-8. The test asks only that the file can be
    // read again, not what the name turns into.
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
    // Each text is well-formed, so a refusal can come only from its depth. In the last one the
    // brackets sit in a string that ends in an escaped quote, so counting depth must skip strings
    // and step over escapes.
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
