#include "remote/RemoteChecker.h"
#include "game/ContentChecker.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

struct BrokenCase {
    const char* name;
    const char* file;
    const char* text;
    const char* fault; // a piece of the expected message: "file: field"
};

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
    {"SkillsOutOfOrder", "data/SkillSO.json", R"({"listOfSkill": [
        {"image": "i", "idSkill": 2}, {"image": "i", "idSkill": 1}, {"image": "i", "idSkill": 3},
        {"image": "i", "idSkill": 4}]})",
     "listOfSkill[0].idSkill"},
    {"HintForNoButton", "remote/tutorial.json",
     R"({"hints": [{"button": "Volume", "level": 1, "text": "Hi"}]})", "hints[0].button"},
    {"HintWithoutLevel", "remote/tutorial.json", R"({"hints": [{"button": "Power", "text": "Hi"}]})",
     "hints[0].level"},
    {"TutorialIsAList", "remote/tutorial.json", R"([{"hints": []}])", "(file)"},
    {"HintIsANumber", "remote/tutorial.json", R"({"hints": [7]})", "hints[0]"},
};

class RemoteCheckerTest : public ::testing::TestWithParam<BrokenCase> {
protected:
    RemoteCheckerTest() {
        for (const char* folder : {"data", "remote", "ui"})
            fs::copy(std::string(ZW_TEST_CONTENT_DIR) + "/" + folder, _dir.Path() + "/" + folder,
                     fs::copy_options::recursive);
    }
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
    std::ofstream(_dir.File(GetParam().file)) << GetParam().text;
    const std::string errors = Check();
    EXPECT_NE(errors.find(GetParam().file), std::string::npos) << errors;
    EXPECT_NE(errors.find(GetParam().fault), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(Remote, RemoteCheckerTest, ::testing::ValuesIn(BROKEN),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             return std::string(info.param.name);
                         });
