/*
 * Fixes the exact text of the JSON save files and of the values kept in the preferences. SaveJson
 * and LoadJson take a base name such as USER_DATA, while the fixture's Read, Write and Has work on
 * the .json file in the data folder, so a test can hold the text against the typed value. A load
 * that fails returns an empty optional and logs one line; a damaged file also leaves a .corrupt
 * copy.
 */
#include "GameFixture.h"
#include "game/GameController.h"
#include "game/PrefsSettings.h"
#include "game/SavedRecords.h"
#include "platform/Prefs.h"

#include <gtest/gtest.h>

using SavedFiles = GameFixture;

TEST_F(SavedFiles, TheThreeFilesAreOneLineWithKeysInFieldOrder) {
    GameController::ShopData shop;
    shop.listOfSkinData = {{1, true}, {2, false}};
    GameController::RemoteSkillData skills;
    skills.listOfSkillData = {{1, 50.0f, false}};

    PrefsSettings::SaveJson(GameController::UserData(1, 1, 1, 0), "USER_DATA");
    PrefsSettings::SaveJson(shop, "SHOP_DATA");
    PrefsSettings::SaveJson(skills, "SKILL_DATA");

    // The whole file is compared, so an added space, a line break or a change in key order fails
    // as well.
    EXPECT_EQ(Read("USER_DATA.json"),
              R"({"currentLevel":1,"currentSkin":1,"currentSkillProcess":1,"currentHighestScore":0})");
    EXPECT_EQ(Read("SHOP_DATA.json"),
              R"({"listOfSkinData":[{"id":1,"unlock":true},{"id":2,"unlock":false}]})");
    // A float with a whole value keeps its decimal, 50.0 and not 50.
    EXPECT_EQ(Read("SKILL_DATA.json"), R"({"listOfSkillData":[{"id":1,"percent":50.0,"unlock":false}]})");
}

TEST_F(SavedFiles, PercentReadsBackAsTheSameFloat) {
    struct Case {
        float percent;
        const char* text;
    };
    // Each text is the short form that reads back as the same float. Widened to double first, 0.1f
    // would be written as 0.10000000149011612.
    const Case cases[] = {
        {33.333336f, "33.333336"}, {66.66667f, "66.66667"}, {100.0f, "100.0"}, {0.1f, "0.1"}, {0.0f, "0.0"},
        {99.99999f, "99.99999"}};
    for (const Case& c : cases) {
        GameController::RemoteSkillData skills;
        skills.listOfSkillData = {{2, c.percent, true}};
        PrefsSettings::SaveJson(skills, "SKILL_DATA");
        // The comma closes the number, so a longer text that merely starts with the expected
        // digits does not match.
        EXPECT_NE(Read("SKILL_DATA.json").find(std::string("\"percent\":") + c.text + ","), std::string::npos)
            << Read("SKILL_DATA.json");
        auto back = PrefsSettings::LoadJson<GameController::RemoteSkillData>("SKILL_DATA");
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->listOfSkillData.at(0).percent, c.percent);
    }
}

TEST_F(SavedFiles, MissingAndDamagedFilesLoadAsNothing) {
    EXPECT_FALSE(PrefsSettings::LoadJson<GameController::UserData>("USER_DATA").has_value());
    EXPECT_EQ(LogLinesWith("File " + DataDir().File("USER_DATA.json") + " not found"), 1);

    struct Case {
        const char* text;
        bool parses; // a file that parses stays for the next save; one that does not is moved aside
    };
    // The last row holds 3000000000, above the int limit of 2147483647: it has to fail the load
    // and not wrap to a negative level. One wrong field is enough here for the whole load to
    // return nothing.
    const Case damaged[] = {
        {R"({"currentLevel":3,"currentSkin":1)", false}, // truncated
        {R"([1,2,3])", true},                           // not an object
        {R"({"currentLevel":"3","currentSkin":1,"currentSkillProcess":1,"currentHighestScore":0})", true},
        {R"({"currentLevel":3,"currentSkin":1,"currentSkillProcess":1})", true}, // a key missing
        {R"({"currentLevel":3000000000,"currentSkin":1,"currentSkillProcess":1,"currentHighestScore":0})", true},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.text);
        // A name already taken is not overwritten by a later copy, so the previous row's copy must
        // go for this one to land under the plain .corrupt name.
        Files::Delete(DataDir().File("USER_DATA.json.corrupt"));
        Write("USER_DATA.json", c.text);
        const int before = LogLinesWith("USER_DATA.json");
        EXPECT_FALSE(PrefsSettings::LoadJson<GameController::UserData>("USER_DATA").has_value());
        EXPECT_EQ(Read("USER_DATA.json.corrupt"), c.text);
        EXPECT_EQ(Has("USER_DATA.json"), c.parses);
        // One line per load, whether the file was moved aside or copied.
        EXPECT_EQ(LogLinesWith("USER_DATA.json") - before, 1);
    }
}

TEST_F(SavedFiles, DeletingAMissingFileLogsOneLine) {
    // Nothing has been saved yet, so this call only logs. The second delete, after a save, has a
    // file to remove.
    PrefsSettings::DeleteFileJson("SHOP_DATA");
    EXPECT_EQ(LogLinesWith("No " + DataDir().File("SHOP_DATA.json")), 1);
    PrefsSettings::SaveJson(GameController::ShopData(), "SHOP_DATA");
    PrefsSettings::DeleteFileJson("SHOP_DATA");
    EXPECT_FALSE(Files::Exists(DataDir().File("SHOP_DATA.json")));
}

TEST_F(SavedFiles, BooleansAreStoredAsTrueAndFalseText) {
    PrefsSettings::SetBool("Vibrate_Setting", true);
    PrefsSettings::SetBool("Audio_Music", false);
    EXPECT_EQ(Prefs::GetString("Vibrate_Setting"), "True");
    EXPECT_EQ(Prefs::GetString("Audio_Music"), "False");
    EXPECT_TRUE(PrefsSettings::GetBool("Vibrate_Setting"));
    EXPECT_FALSE(PrefsSettings::GetBool("Audio_Music"));

    struct Case {
        const char* stored;
        bool value;
    };
    // Case and surrounding spaces are ignored, and text that is not true, such as "yes", reads as
    // false. The sound switch at game start differs: there unknown text counts as on.
    for (Case c : {Case{" true ", true}, Case{"TRUE", true}, Case{"fAlse", false}, Case{"yes", false}}) {
        Prefs::SetString("k", c.stored);
        EXPECT_EQ(PrefsSettings::GetBool("k"), c.value) << c.stored;
    }
}

TEST_F(SavedFiles, LongsAndDoublesKeepTheirValueAsText) {
    // This is 2^53 + 1, the first whole number a double cannot hold; on a way through double it
    // would come back as 9007199254740992.
    PrefsSettings::SetLong("big", 9007199254740993LL);
    PrefsSettings::SetDouble("pi", 3.141592653589793);
    EXPECT_EQ(Prefs::GetString("big"), "9007199254740993");
    EXPECT_EQ(PrefsSettings::GetLong("big"), 9007199254740993LL);
    // Compared exactly, so the stored text must carry enough digits to rebuild the same double.
    EXPECT_EQ(PrefsSettings::GetDouble("pi"), 3.141592653589793);
}
