/*
 * Starts the game on damaged save files and checks that readable fields survive while each bad one
 * gets a usable value and one log line. A row of CASES gives the text of one file and the state
 * expected afterwards, written as short strings. The parameterised test fills the user asset,
 * writes the file, starts the game and compares those strings, the log and the .corrupt copy. The
 * two tests at the end follow the salvaged data into the next save and check how repeated copies
 * are named.
 */
#include "GameFixture.h"
#include "game/PrefsSettings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sys/stat.h>

namespace {
// A row damages one file and leaves the other two missing, so the strings for those show the state
// of a start without them.
struct SalvageCase {
    const char* name;
    const char* file;
    const char* text;
    const char* user;                      // what the user asset holds after the start
    const char* skills;                    // percent/unlock of each skill
    const char* shop;                      // unlock flag of each skin
    // Written as the log names them, with list positions counted from zero: the entry with id 2 is
    // listOfSkillData[1].
    std::vector<const char*> badFields;    // one log line each
};

// A bad user field falls back to the asset: level 5, skin 1, skill 1, best 9. 12.0 counts as the
// whole number 12, but 2.5 is refused. A level above the range is pulled to the last id,
// 1000000000, while one below it takes the asset's 5. Percents are held to 0 and 100, so 1e30
// gives 100 and -5 gives 0; a text gives 0. A bad field leaves its neighbours alone: skill 2 keeps
// its 50 when its unlock is a number.
const SalvageCase CASES[] = {
    {"a whole number written as 12.0", "USER_DATA",
     R"({"currentLevel":12.0,"currentSkin":2,"currentSkillProcess":3,"currentHighestScore":41})",
     "level 12 skin 2 skill 3 best 41", "0/0 0/0 0/0 0/0", "1 0 0", {}},
    {"one user field a text", "USER_DATA",
     R"({"currentLevel":"12","currentSkin":2,"currentSkillProcess":3,"currentHighestScore":41})",
     "level 5 skin 2 skill 3 best 41", "0/0 0/0 0/0 0/0", "1 0 0", {"currentLevel"}},
    {"a key missing and a fraction", "USER_DATA", R"({"currentLevel":7,"currentSkin":2.5,"currentSkillProcess":3})",
     "level 7 skin 1 skill 3 best 9", "0/0 0/0 0/0 0/0", "1 0 0", {"currentSkin", "currentHighestScore"}},
    {"ids and scores below their range", "USER_DATA",
     R"({"currentLevel":-3,"currentSkin":2,"currentSkillProcess":-2147483648,"currentHighestScore":-1})",
     "level 5 skin 2 skill 1 best 9", "0/0 0/0 0/0 0/0", "1 0 0",
     {"currentLevel", "currentSkillProcess", "currentHighestScore"}},
    {"a level id beyond the last", "USER_DATA",
     R"({"currentLevel":2147483647,"currentSkin":2,"currentSkillProcess":3,"currentHighestScore":41})",
     "level 1000000000 skin 2 skill 3 best 41", "0/0 0/0 0/0 0/0", "1 0 0", {"currentLevel"}},
    {"a number too large for an int", "USER_DATA",
     R"({"currentLevel":4,"currentSkin":2,"currentSkillProcess":3,"currentHighestScore":1e300})",
     "level 4 skin 2 skill 3 best 9", "0/0 0/0 0/0 0/0", "1 0 0", {"currentHighestScore"}},
    {"one skill's unlock a number", "SKILL_DATA",
     R"({"listOfSkillData":[{"id":1,"percent":100.0,"unlock":true},{"id":2,"percent":50.0,"unlock":1},)"
     R"({"id":3,"percent":66.66667,"unlock":false},{"id":4,"percent":0.0,"unlock":true}]})",
     "level 5 skin 1 skill 1 best 9", "100/1 50/0 66.6667/0 0/1", "1 0 0", {"listOfSkillData[1].unlock"}},
    {"skill percents beyond 0 to 100", "SKILL_DATA",
     R"({"listOfSkillData":[{"id":1,"percent":1e30,"unlock":false},{"id":2,"percent":-5,"unlock":true},)"
     R"({"id":3,"percent":"x","unlock":true}]})",
     "level 5 skin 1 skill 1 best 9", "100/0 0/1 0/1 0/0", "1 0 0",
     {"listOfSkillData[0].percent", "listOfSkillData[1].percent", "listOfSkillData[2].percent"}},
    {"a skill entry that is no object", "SKILL_DATA",
     R"({"listOfSkillData":[{"id":1,"percent":40,"unlock":true},[1,2],{"id":3,"percent":20,"unlock":false}]})",
     "level 5 skin 1 skill 1 best 9", "40/1 0/0 20/0 0/0", "1 0 0", {"listOfSkillData[1]"}},
    {"the skill list of the wrong shape", "SKILL_DATA", R"({"listOfSkillData":{"id":1}})",
     "level 5 skin 1 skill 1 best 9", "0/0 0/0 0/0 0/0", "1 0 0", {"listOfSkillData"}},
    {"one skin entry damaged", "SHOP_DATA",
     R"({"listOfSkinData":[{"id":1,"unlock":true},{"id":2,"unlock":"yes"},{"id":3,"unlock":true}]})",
     "level 5 skin 1 skill 1 best 9", "0/0 0/0 0/0 0/0", "1 0 1", {"listOfSkinData[1].unlock"}},
    {"a user file that is a list", "USER_DATA", R"([7,2,3,41])", "level 5 skin 1 skill 1 best 9",
     "0/0 0/0 0/0 0/0", "1 0 0", {"the file"}},
};

// GoogleTest finds this by argument type and prints the row's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const SalvageCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}
} // namespace

// GameFixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class SavedSalvage : public GameFixture, public ::testing::WithParamInterface<SalvageCase> {
protected:
    // Asks the running game and not the file, so it shows the values the start settled on.
    std::string UserState() const {
        return "level " + std::to_string(GameController::CurrentLevelId()) + " skin " +
               std::to_string(GameController::CurrentSkinId()) + " skill " +
               std::to_string(GameController::CurrentSkillProgressId()) + " best " +
               std::to_string(GameController::CurrentHighestScore());
    }
    // Gives one percent/unlock pair per skill in list order, with a space before each but the
    // first. The game has four skills, so a file with three entries still yields a fourth pair,
    // 0/0.
    std::string SkillState() const {
        std::string text;
        for (const Skill& s : GameController::ListOfSkill())
            text += (text.empty() ? "" : " ") + Number(s.percent) + "/" + (s.isUnlock ? "1" : "0");
        return text;
    }
    std::string ShopState() const {
        std::string text;
        for (const Skin& s : GameController::ListOfSkin())
            text += (text.empty() ? "" : " ") + std::string(s.isUnlock ? "1" : "0");
        return text;
    }
};

TEST_P(SavedSalvage, EverySoundFieldIsKeptAndEachBadOneLoggedOnce) {
    const SalvageCase& c = GetParam();
    // No row's file contains level 5 or best score 9, so either number in the result can only have
    // come from the asset. Both must be set before StartGame reads the save.
    user.SetCurrentLevelId(5);
    user.SetCurrentHighestScore(9);
    const std::string file = std::string(c.file) + ".json";
    Write(file, c.text);
    StartGame();

    EXPECT_EQ(UserState(), c.user);
    EXPECT_EQ(SkillState(), c.skills);
    EXPECT_EQ(ShopState(), c.shop);
    // The space after the field name keeps listOfSkillData from also matching a line about
    // listOfSkillData[1].
    for (const char* field : c.badFields)
        EXPECT_EQ(LogLinesWith(file + ": " + std::string(field) + " "), 1) << field;
    // Counts each line about this file, so a complaint about a sound field fails the test even
    // when the expected lines are all there.
    int fieldLines = 0;
    for (const auto& line : LogLines())
        if (line.find(file + ": ") != std::string::npos) ++fieldLines;
    EXPECT_EQ(fieldLines, static_cast<int>(c.badFields.size()));
    // The bytes are kept for a person; the file itself stays until the next save rewrites it whole.
    EXPECT_EQ(Read(file), c.text);
    // A file without bad fields must leave no copy; Read gives <missing> for a file that is not
    // there.
    EXPECT_EQ(Read(file + ".corrupt"), c.badFields.empty() ? "<missing>" : c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedSalvage, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<SalvageCase>& info) {
                             // Test names may not hold spaces or apostrophes, so only letters and
                             // digits are kept: "one skin entry damaged" becomes
                             // oneskinentrydamaged. Row names must still differ after that, or the
                             // registration fails. The cast matters because isalnum is undefined
                             // for negative char values.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

using SavedSalvageFlow = GameFixture;

TEST_F(SavedSalvageFlow, TheNextSaveWritesTheSalvagedProgressWhole) {
    // Only two of the four skills are in the file, and the second has a bad unlock. The save must
    // list all four, with skill 2 locked at its 50.0 and skills 3 and 4 at zero.
    Write("SKILL_DATA.json", R"({"listOfSkillData":[{"id":1,"percent":100.0,"unlock":true},)"
                             R"({"id":2,"percent":50.0,"unlock":1}]})");
    Write("USER_DATA.json", R"({"currentLevel":12.0,"currentSkin":1,"currentSkillProcess":2,"currentHighestScore":41})");
    StartGame();
    // Skin 1 is already worn and skill 1 already unlocked, so these calls bring on the saves
    // without changing the progress. What differs from the input below comes from the salvage
    // alone, such as 12.0 written as 12.
    GameController::ChangeSkin(1);
    GameController::UnlockNewSkill(1);

    EXPECT_EQ(Read("USER_DATA.json"),
              R"({"currentLevel":12,"currentSkin":1,"currentSkillProcess":2,"currentHighestScore":41})");
    EXPECT_EQ(Read("SKILL_DATA.json"),
              R"({"listOfSkillData":[{"id":1,"percent":100.0,"unlock":true},{"id":2,"percent":50.0,"unlock":false},)"
              R"({"id":3,"percent":0.0,"unlock":false},{"id":4,"percent":0.0,"unlock":false}]})");
}

TEST_F(SavedSalvageFlow, ALaterCorruptionNeverReplacesAnEarlierCopy) {
    ASSERT_EQ(mkdir(DataDir().File("SKILL_DATA.json.corrupt").c_str(), 0755), 0); // a folder took the name
    // The first text breaks off inside a word and cannot be parsed, so the file is moved aside.
    // The second parses with one bad field, so it is copied and stays. Both ways of keeping the
    // bytes have to find a free name: .corrupt is taken by the folder, which leaves .2 and then
    // .3.
    const std::string first = R"({"listOfSkillData":[{"id":1,"percent":100.0,"unlock":tr)";
    const std::string second = R"({"listOfSkillData":[{"id":1,"percent":"a lot","unlock":true}]})";
    Write("SKILL_DATA.json", first);
    StartGame();
    // The old controller goes and a frame passes, so the next StartGame loads the saves from disk
    // again.
    GetScene().Destroy(&controller->Object());
    Frames(1);
    Write("SKILL_DATA.json", second);
    StartGame();
    GetScene().Destroy(&controller->Object());
    Frames(1);
    // The second text is still in SKILL_DATA.json because it parses, so this start meets it once
    // more.
    StartGame(); // the same damage again is not kept twice

    EXPECT_EQ(Read("SKILL_DATA.json.corrupt.2"), first);
    EXPECT_EQ(Read("SKILL_DATA.json.corrupt.3"), second);
    EXPECT_FALSE(Has("SKILL_DATA.json.corrupt.4"));
}
