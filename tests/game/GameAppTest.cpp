/*
 * Starts the whole game without a window for a few frames, then checks the files it leaves and the
 * progress it holds. A test may put files in the temporary data folder first, to stand for an
 * earlier run, and Launch then builds the app over that folder. The returned app is kept alive
 * while the scene is looked at.
 */
#include "app/GameApp.h"
#include "game/GameController.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/TempDir.h"
#include "world/MapController.h"

#include <gtest/gtest.h>

namespace {
// Compared as exact text, so key order and spacing count too.
constexpr const char* RESET_USER =
    R"({"currentLevel":1,"currentSkin":1,"currentSkillProcess":1,"currentHighestScore":0})";

// The whole main scene, headless, on its own data folder.
class GameAppTest : public ::testing::Test {
protected:
    GameAppTest() { Log::SetQuiet(true); }
    ~GameAppTest() override {
        Log::SetQuiet(false);
        Prefs::Reload();
    }

    std::unique_ptr<GameApp> Launch(int frames) {
        AppOptions options;
        options.headless = true;
        options.dataDir = folder.Path();
        options.contentDir = ZW_TEST_CONTENT_DIR;
        // Settings are held statically and outlast an app, so those of an earlier launch are
        // dropped before the new one is built.
        Prefs::Reload();
        auto app = std::make_unique<GameApp>(options);
        // Start-up is spread over frames, so the app has to run before its files can be checked.
        for (int i = 0; i < frames; ++i)
            app->Frame();
        return app;
    }
    std::string Read(const std::string& name) const {
        return Files::ReadText(folder.File(name)).value_or("<missing>");
    }
    bool Has(const std::string& name) const { return Files::Exists(folder.File(name)); }

    TempDir folder;
};
} // namespace

TEST_F(GameAppTest, AFreshStartWritesOnlyTheUserFileAndTheSettings) {
    auto app = Launch(5);
    EXPECT_FALSE(Has("SHOP_DATA.json"));
    EXPECT_FALSE(Has("SKILL_DATA.json"));
    // The remote applies the loaded skin when the player initialises it: the one start-up write.
    EXPECT_EQ(Read("USER_DATA.json"), RESET_USER);
    std::string prefs = Read("prefs.json");
    for (const char* key :
         {"\"Audio_Sound\":\"True\"", "\"Audio_Music\":\"True\"", "\"Vibrate_Setting\":\"True\""})
        EXPECT_NE(prefs.find(key), std::string::npos) << key << " in " << prefs;
    ASSERT_NE(app->Maps()->CurrentLevelGO(), nullptr);
}

TEST_F(GameAppTest, ASecondStartReadsTheProgressBackAndACorruptFileIsKeptAside) {
    Files::WriteAtomic(
        folder.File("USER_DATA.json"),
        R"({"currentLevel":3,"currentSkin":2,"currentSkillProcess":2,"currentHighestScore":9})");
    {
        // The block ends the first app before its user file is overwritten and a second one
        // starts.
        auto app = Launch(5);
        EXPECT_EQ(GameController::CurrentLevelId(), 3);
        EXPECT_EQ(GameController::CurrentHighestScore(), 9);
    }
    // Cut off in the middle of a key, so it cannot be parsed. The level 3 before the cut must not
    // be used either: the game starts at 1.
    Files::WriteAtomic(folder.File("USER_DATA.json"), R"({"currentLevel":3,"currentSk)");
    auto app = Launch(5);
    EXPECT_EQ(Read("USER_DATA.json.corrupt"), R"({"currentLevel":3,"currentSk)");
    EXPECT_EQ(GameController::CurrentLevelId(), 1);
    EXPECT_NE(app->Maps()->CurrentLevelGO(), nullptr);
}
