/*
 * Runs the remote's content check over a temporary copy of the shipped folders. The untouched copy
 * must give no errors; then, for each row of a table, one file is replaced or edited and the
 * errors must name that file and the faulty field. The fixture makes a new copy for each test, so
 * a broken file reaches neither the shipped content nor another case.
 */
#include "remote/RemoteChecker.h"
#include "game/ContentChecker.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {
namespace fs = std::filesystem;

// A row gives either text or edit. With text set, edit is not looked at; with text null, edit is
// called unconditionally and so must be set. It comes last with a default so that whole-text rows
// can leave it out.
struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    const char* file;
    const char* text;  // the file's whole text; null: the shipped file with the edit below
    const char* fault; // a piece of the expected message: "file: field"
    void (*edit)(nlohmann::json& shipped) = nullptr;
};

// Whole-text rows suit small files; the edits keep a long shipped file valid but for one fault.
// SkillsOutOfOrder, for instance, swaps the first two skills, so entry 0 carries the second one's
// id and is the first to be reported.
const BrokenCase BROKEN[] = {
    {"SkinWithoutColours", "data/ShopSO.json",
     R"({"listOfSkin": [{"imagePreview": "p", "texture": "remote_plaid", "idSkin": 1, "isUnlock": true}]})",
     "remote_plaid"},
    {"SkinWithoutPreview", "data/ShopSO.json",
     R"({"listOfSkin": [{"imagePreview": "skin_preview_plaid", "texture": "remote_classic", "idSkin": 1,
         "isUnlock": true}]})",
     "listOfSkin[0].imagePreview"},
    {"SavedSkinMissing", "data/UserSO.json", R"({"currentLevelId": 1, "currentSkinId": 99})",
     "currentSkinId"},
    {"FewerSkillsThanButtons", "data/SkillSO.json",
     R"({"listOfSkill": [{"image": "i", "idSkill": 1, "percent": 0, "isUnlock": false}]})", "listOfSkill"},
    {"SkillsOutOfOrder", "data/SkillSO.json", nullptr, "listOfSkill[0].idSkill",
     [](nlohmann::json& j) { std::swap(j["listOfSkill"][0], j["listOfSkill"][1]); }},
    {"SkillPicturedAsAnother", "data/SkillSO.json", nullptr, "listOfSkill[1].image",
     [](nlohmann::json& j) { j["listOfSkill"][1]["image"] = j["listOfSkill"][0]["image"]; }},
    {"HintForNoButton", "remote/tutorial.json",
     R"({"hints": [{"button": "Volume", "level": 1, "text": "Hi"}]})", "hints[0].button"},
    {"HintWithoutLevel", "remote/tutorial.json", R"({"hints": [{"button": "Power", "text": "Hi"}]})",
     "hints[0].level"},
    {"TutorialIsAList", "remote/tutorial.json", R"([{"hints": []}])", "(file)"},
    {"HintIsANumber", "remote/tutorial.json", R"({"hints": [7]})", "hints[0]"},
};

// Serves both plain and parameterised tests. GetParam has a value only in the TEST_P cases, so the
// constructor and Check must not use it.
class RemoteCheckerTest : public ::testing::TestWithParam<BrokenCase> {
protected:
    RemoteCheckerTest() {
        for (const char* folder : {"data", "remote", "ui"})
            fs::copy(std::string(ZW_TEST_CONTENT_DIR) + "/" + folder, _dir.Path() + "/" + folder,
                     fs::copy_options::recursive);
    }
    // Runs a new checker over the folder as it is now and joins its errors, one per line; an empty
    // result means the content passed. Change files before calling it.
    std::string Check() {
        ContentChecker checker(_dir.Path());
        checker.Add("remote", &RemoteChecker::CheckAll);
        checker.Run();
        std::string all;
        for (const std::string& line : checker.Errors())
            all += line + "\n";
        return all;
    }
    TempDir _dir;
};
} // namespace

TEST_F(RemoteCheckerTest, TheShippedRemoteContentPasses) {
    EXPECT_EQ(Check(), "");
}

TEST_P(RemoteCheckerTest, ABrokenFileIsReportedWithItsField) {
    const std::string path = _dir.File(GetParam().file);
    if (GetParam().text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Check reads the file.
        std::ofstream(path) << GetParam().text;
    } else {
        // The file is read and parsed in full first, because opening it for writing below empties
        // it.
        nlohmann::json shipped = nlohmann::json::parse(*Files::ReadText(path));
        GetParam().edit(shipped);
        std::ofstream(path) << shipped.dump();
    }
    const std::string errors = Check();
    // The file and the field are searched for separately in the joined text, so the wording
    // between them is free to change. On a failure the whole list is printed.
    EXPECT_NE(errors.find(GetParam().file), std::string::npos) << errors;
    EXPECT_NE(errors.find(GetParam().fault), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(Remote, RemoteCheckerTest, ::testing::ValuesIn(BROKEN),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             // Names each case after its row instead of its index, as in
                             // Remote/RemoteCheckerTest.ABrokenFileIsReportedWithItsField/HintIsANumber.
                             return std::string(info.param.name);
                         });
