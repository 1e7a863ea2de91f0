// A later version (or a content fault) ships a shorter skin list than the one the player's progress was
// won in: the game runs on what the list holds, and everything the saves held beyond it, the skin worn
// included, comes back with the longer list.
#include "app/GameApp.h"
#include "game/GameController.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

namespace {
// Both runs share the data folder but not the content folder, which is how the skin list changes
// between them. Reload makes each run take its preferences from disk and not from the run before.
std::unique_ptr<GameApp> Launch(const std::string& data, const std::string& content) {
    AppOptions options;
    options.headless = true;
    options.dataDir = data;
    options.contentDir = content;
    Prefs::Reload();
    auto app = std::make_unique<GameApp>(options);
    for (int i = 0; i < 10; ++i)
        app->Frame();
    return app;
}

// Gives -1 when the file is missing, does not parse, is no object or lacks the key. The false
// argument makes parse return a discarded value instead of throwing, and is_object is false for
// that.
int SavedSkin(const TempDir& data) {
    auto json = nlohmann::json::parse(Files::ReadText(data.File("USER_DATA.json")).value_or("{}"), nullptr, false);
    return json.is_object() ? json.value("currentSkin", -1) : -1;
}
} // namespace

TEST(ShorterSkinList, TheWornSkinAndTheUnlocksBeyondItAreCarriedThroughSaves) {
    Log::SetQuiet(true);
    TempDir content, data;
    // The skin list is cut in a copy, because other tests and the second launch use the original
    // content.
    std::filesystem::copy(ZW_TEST_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    const std::string shopAsset = content.File("data/ShopSO.json");
    auto shop = nlohmann::json::parse(Files::ReadText(shopAsset).value());
    ASSERT_GE(shop["listOfSkin"].size(), 5u);
    auto& list = shop["listOfSkin"];
    // Keeps the first two skins, so the worn skin 5 and the saved entries 3 to 5 lie beyond the
    // list. list refers into shop, so the dump below has the cut.
    list.erase(list.begin() + 2, list.end());
    ASSERT_TRUE(Files::WriteAtomic(shopAsset, shop.dump()));
    ASSERT_TRUE(Files::WriteAtomic(data.File("USER_DATA.json"),
                                   R"({"currentLevel":4,"currentSkin":5,"currentSkillProcess":1,"currentHighestScore":0})"));
    ASSERT_TRUE(Files::WriteAtomic(data.File("SHOP_DATA.json"),
                                   R"({"listOfSkinData":[{"id":1,"unlock":true},{"id":2,"unlock":false},)"
                                   R"({"id":3,"unlock":false},{"id":4,"unlock":false},{"id":5,"unlock":true}]})"));
    {
        auto app = Launch(data.Path(), content.Path());
        // Skin 2 is still on the short list. Its unlock has to end up in the same save as the
        // unlock of skin 5, which this run cannot show.
        GameController::UnlockSkin(2);
        GameController::WinGameEvent();
        for (int i = 0; i < 5; ++i)
            app->Frame();
    }
    // The first app is gone by now, so this reads what the run finally left on disk.
    EXPECT_EQ(SavedSkin(data), 5) << "a save on the shorter list keeps the skin worn";

    auto app = Launch(data.Path(), ZW_TEST_CONTENT_DIR);
    EXPECT_EQ(GameController::CurrentSkinId(), 5);
    const auto& skins = GameController::ListOfSkin();
    ASSERT_GE(skins.size(), 5u);
    // Positions count from zero: index 1 is skin 2 and index 4 is skin 5.
    EXPECT_TRUE(skins[1].isUnlock) << "what was won on the shorter list";
    EXPECT_TRUE(skins[4].isUnlock) << "what lay beyond it";
    // The app is closed while the log is still quiet and its folders still exist; the reload then
    // keeps its preferences from reaching later tests.
    app.reset();
    Log::SetQuiet(false);
    Prefs::Reload();
}
