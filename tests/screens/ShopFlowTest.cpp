// A new player in the whole game, headless: the shop and the settings opened from the start panel with
// taps, a skin unlocked through the simulated rewarded video and put on, sound switched off, and all of
// it still so after the game is started again on the same data folder.
#include "app/GameApp.h"
#include "game/GameController.h"
#include "level/PlayerController.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/InputInjector.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "remote/RemoteSkins.h"
#include "screens/SettingPanel.h"
#include "screens/ShopPanel.h"
#include "screens/StartPanel.h"
#include "screens/UIController.h"
#include "services/AudioController.h"
#include "support/TempDir.h"

#include "BuildSettings.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// Each test gets its own data folder and a complete app. The folder is a separate member, so
// Launch can replace the app while the saved files stay.
class ShopFlowTest : public ::testing::Test {
protected:
    ShopFlowTest() { Log::SetQuiet(true); }
    ~ShopFlowTest() override {
        // The app goes first, while logging is still quiet; the preferences are shared by the
        // whole process and are reloaded once it is gone.
        _app.reset();
        Log::SetQuiet(false);
        Prefs::Reload();
    }

    // Starts (or starts again) the game on the test's data folder, past its loading screen.
    void Launch(bool levelInput = false) {
        // The old app is destroyed before a new one exists, since the controllers are reached
        // through static pointers. Widget pointers and references taken before a Launch are dead
        // after it.
        _app.reset();
        AppOptions options;
        options.levelInput = levelInput;
        options.headless = true;
        options.dataDir = _data.Path();
        options.contentDir = ZW_TEST_CONTENT_DIR;
        // Drops preferences held in memory, so a restarted game sees what was really stored.
        Prefs::Reload();
        _app = std::make_unique<GameApp>(options);
        // 240 frames, or 4 s at 60 a second, which outlasts the 3.5 s loading screen.
        Frames(4 * 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            _app->Frame();
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on. The 40 frames give
    // panels time to open or close before the next tap.
    void Press(Button* button) {
        ASSERT_TRUE(button->CanAct()) << button->Object().name;
        const Vec2 at = button->Object().GetComponent<RectTransform>()->ScreenCenter();
        InputInjector::Tap(at.x, at.y);
        Frames(40);
    }
    const UIController::Widgets& Panels() const { return UIController::uIController->GetWidgets(); }
    ShopPanel& Shop() const { return *dynamic_cast<ShopPanel*>(Panels().shopPanel); }
    SettingPanel& Setting() const { return *dynamic_cast<SettingPanel*>(Panels().settingPanel); }
    const StartPanel::Widgets& StartButtons() const { return Panels().startPanel->GetWidgets(); }
    bool LookAround() const { return GameController::gameController->playerController->CanRotate(); }
    // Returns null when there is no shell. Callers compare texture pointers, so the same texture
    // object must be in use, not just an equal one.
    const Texture* Worn() const {
        GameObject* shell = GameController::gameController->playerController->Object().FindDeep("Shell");
        return shell ? shell->GetComponent<MeshRenderer>()->SharedMaterial()->mainTexture.get() : nullptr;
    }
    // Watches the simulated video until it grants the reward, then closes its card with the cross.
    void WatchTheVideo() {
        // At most 3600 frames, a minute at 60 a second, so a stuck video fails the test instead of
        // hanging it. The button is looked up anew on each pass, because the overlay may not be up
        // yet.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            Button* close = AdClose();
            GameObject* countdown = close ? close->Object().Parent()->FindChild("Countdown") : nullptr;
            // rfind with position 0 tests for a prefix. While the countdown still begins that way
            // the reward is not granted, and closing then would lose it, even if the cross can
            // already be pressed.
            const bool waiting = countdown && countdown->ActiveInHierarchy() &&
                                 countdown->GetComponent<Text>()->GetText().rfind("Reward in", 0) == 0;
            if (close && close->CanAct() && !waiting) {
                Press(close);
                return;
            }
            Frames(1);
        }
        FAIL() << "no rewarded video could be closed";
    }
    // Searches all canvases, since the overlay is not among the panels' widgets; null means no
    // such button was found.
    static Button* AdClose() {
        std::vector<Button*> buttons;
        for (Canvas* canvas : Canvas::All()) {
            buttons.clear();
            canvas->Object().GetComponentsInChildren<Button>(buttons);
            for (Button* b : buttons)
                if (b->Object().name == "AdCloseButton") return b;
        }
        return nullptr;
    }
    // A missing file reads as empty text, so the searches for saved values fail cleanly.
    std::string Read(const char* name) const { return Files::ReadText(_data.File(name)).value_or(""); }

    TempDir _data;
    std::unique_ptr<GameApp> _app;
};
} // namespace

TEST_F(ShopFlowTest, ASkinUnlockedThroughTheVideoAndSelectedIsWornAndKeptAfterARestart) {
    Launch();
    ASSERT_TRUE(StartButtons().shopButton->CanAct());
    Press(StartButtons().shopButton);
    ASSERT_TRUE(Shop().Object().ActiveInHierarchy());
    EXPECT_FALSE(LookAround());

    // Index 1 is the second skin, whose id is 2. The reference is used only up to the next Launch.
    const SkinButton& pink = Shop().ListOfSkinButton()[1];
    ASSERT_TRUE(pink.unlockButton->Object().ActiveInHierarchy());
    Press(pink.unlockButton);
    WatchTheVideo();
    EXPECT_FALSE(pink.unlockButton->Object().ActiveInHierarchy());
    // Unlocking alone does not put the skin on; that takes the select button.
    EXPECT_EQ(GameController::CurrentSkinId(), 1);
    Press(pink.selectButton);
    EXPECT_EQ(GameController::CurrentSkinId(), pink.id);
    // Copied into a string of its own, because it is needed again after the restart replaces the
    // list.
    const std::string texture = GameController::ListOfSkin()[1].texture;
    EXPECT_EQ(Worn(), RemoteSkins::TextureFor(texture).get());
    Press(Shop().GetWidgets().closeButton);
    EXPECT_FALSE(Shop().Object().ActiveInHierarchy());
    EXPECT_TRUE(LookAround());
    // Matches the saved text literally, so it depends on JSON without spaces and, for the shop, on
    // unlock following id directly.
    EXPECT_NE(Read("USER_DATA.json").find("\"currentSkin\":2"), std::string::npos) << Read("USER_DATA.json");
    EXPECT_NE(Read("SHOP_DATA.json").find("\"id\":2,\"unlock\":true"), std::string::npos)
        << Read("SHOP_DATA.json");

    Launch();
    EXPECT_EQ(GameController::CurrentSkinId(), 2);
    EXPECT_TRUE(GameController::ListOfSkin()[1].isUnlock);
    EXPECT_EQ(Worn(), RemoteSkins::TextureFor(texture).get());
    EXPECT_EQ(Shop().Selected()->id, 2);
    // ActiveSelf and not ActiveInHierarchy: the shop is closed after a restart, so the latter
    // would be false whether or not the skin was unlocked.
    EXPECT_FALSE(Shop().ListOfSkinButton()[1].unlockButton->Object().ActiveSelf());
}

TEST_F(ShopFlowTest, SoundSwitchedOffInTheSettingsStaysOffAfterARestart) {
    Launch();
    Press(StartButtons().settingButton);
    ASSERT_TRUE(Setting().Object().ActiveInHierarchy());
    EXPECT_FALSE(LookAround());
    Press(Setting().GetWidgets().soundButton);
    EXPECT_FALSE(AudioController::SoundState());
    Press(Setting().GetWidgets().closeButton);
    EXPECT_TRUE(LookAround());

    Launch();
    // Music is checked as well, because the one switch turns off both.
    EXPECT_FALSE(AudioController::SoundState());
    EXPECT_FALSE(AudioController::MusicState());
    // The settings are not opened after this restart, so the button must show the stored state
    // before its first show.
    const Sprite* shown = Setting().GetWidgets().soundButton->Object().GetComponent<Image>()->GetSprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, "switch_off");
}

TEST_F(ShopFlowTest, TheTestLevelFieldIsADevelopersToolShownOnlyInADevelopmentBuildWithItsFlag) {
    Launch();
    GameObject& field = StartButtons().inputField->Object();
    EXPECT_FALSE(field.ActiveInHierarchy()) << "a player sees the test-level field";
    Launch(true);
    // Fetched again because the earlier reference died with the first app. Outside a development
    // build the expected value is false, so there the flag must have no effect.
    EXPECT_EQ(StartButtons().inputField->Object().ActiveInHierarchy(), ZW_DEVELOPMENT == 1);
}
