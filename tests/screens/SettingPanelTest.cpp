// The settings window over the real audio and vibration services and the preference store.
#include "ScreensFixture.h"

#include "platform/AudioSource.h"
#include "platform/InputInjector.h"
#include "platform/Prefs.h"
#include "screens/SettingPanel.h"
#include "services/AudioController.h"
#include "services/VibrationController.h"

namespace {
class SettingTest : public ScreensFixture {
protected:
    // The services are in the scene before StartGame builds the screens. The inner block ends this
    // build scope before StartGame opens its own.
    void StartWithServices() {
        {
            Scene::BuildScope build(GetScene());
            GetScene().CreateObject("Audio")->AddComponent<AudioController>()->LoadAuthoredLists();
            GetScene().CreateObject("Vibration")->AddComponent<VibrationController>();
        }
        StartGame();
        Advance(4.0); // the loading screen lies over everything for its first 3.5 s
    }
    SettingPanel& Setting() const { return *dynamic_cast<SettingPanel*>(Panels().settingPanel); }
    // A button without a sprite gives an empty name, so the comparison fails with a message
    // instead of crashing.
    std::string SpriteOf(Button* button) const {
        const Sprite* s = button->Object().GetComponent<Image>()->GetSprite();
        return s ? s->name : "";
    }
    // Sends a real tap at the button's screen centre rather than calling Click, so whatever lies
    // on top would take it. The three frames let the tap be handled.
    void Press(Button* button) {
        const Vec2 at = RectOf(button)->ScreenCenter();
        InputInjector::Tap(at.x, at.y);
        Frames(3);
    }
    // The window scales up from zero; 0.6 s lets it settle before its buttons are tapped.
    void OpenSettings() {
        UIController::ShowSettingPanel();
        Advance(0.6);
    }
};
} // namespace

TEST_F(SettingTest, TheSoundSwitchFlipsSoundAndMusicTogetherAndTheStoreFollows) {
    StartWithServices();
    OpenSettings();
    Button* sound = Setting().GetWidgets().soundButton;
    EXPECT_EQ(SpriteOf(sound), "switch_on");
    // Started before the switch, so there is music playing for the mute check to find.
    AudioController::PlayMusic(MusicClips::SpearkerUnit);
    Frames(2);
    Press(sound);
    EXPECT_FALSE(AudioController::SoundState());
    EXPECT_FALSE(AudioController::MusicState());
    EXPECT_EQ(SpriteOf(sound), "switch_off");
    // The states are stored as the words True and False. The empty default makes a missing key
    // fail the comparison.
    EXPECT_EQ(Prefs::GetString(AudioController::AUDIO_SETTING_SOUND, ""), "False");
    EXPECT_EQ(Prefs::GetString(AudioController::AUDIO_SETTING_MUSIC, ""), "False");
    // Off is heard at once: the music playing and every later sound are silent.
    AudioController::PlaySound(SoundClips::Win);
    std::vector<AudioSource*> sources;
    AudioController::audioController->Object().GetComponentsInChildren<AudioSource>(sources);
    ASSERT_FALSE(sources.empty());
    // Idle sources are passed over: the rule tested is that what plays is muted, and a muted
    // source may go on playing.
    for (AudioSource* s : sources) {
        if (s->IsPlaying()) {
            EXPECT_TRUE(s->Mute());
        }
    }

    Press(sound);
    EXPECT_TRUE(AudioController::SoundState());
    EXPECT_TRUE(AudioController::MusicState());
    EXPECT_EQ(SpriteOf(sound), "switch_on");
    EXPECT_EQ(Prefs::GetString(AudioController::AUDIO_SETTING_SOUND, ""), "True");
}

TEST_F(SettingTest, VibrationStoredOffOpensOffAndATapTurnsItOnAndStoresIt) {
    // Written before the service is created, so that it starts from the stored value.
    Prefs::SetString(VibrationController::VIBRATE_SETTING, "False");
    StartWithServices();
    OpenSettings();
    Button* vibrate = Setting().GetWidgets().vibrateButton;
    EXPECT_EQ(SpriteOf(vibrate), "switch_off");
    Press(vibrate);
    EXPECT_TRUE(VibrationController::VibrateState());
    EXPECT_EQ(Prefs::GetString(VibrationController::VIBRATE_SETTING, ""), "True");
    EXPECT_EQ(SpriteOf(vibrate), "switch_on");
}

TEST_F(SettingTest, ClosingMidScaleLeavesTheWindowThereUntilTheNextShowStartsFromZero) {
    StartWithServices();
    GameObject& window = Setting().GetWidgets().panelRectTrans->Object();
    UIController::ShowSettingPanel();
    // Caught partway through the scaling, so both a stop and a restart can be told from a finished
    // window.
    Advance(0.15);
    const float mid = window.LocalScale().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    UIController::CloseSettingPanel();
    Advance(1.0);
    EXPECT_FLOAT_EQ(window.LocalScale().x, mid);
    UIController::ShowSettingPanel();
    // Read with no frame in between, so the show itself must reset the scale.
    EXPECT_FLOAT_EQ(window.LocalScale().x, 0.0f);
}
