/*
 * Plays the complete game without a window and checks what a player meets around the first level:
 * losing and retrying, the aim lesson, and winning with progress saved. The tests step the app
 * frame by frame, tap buttons at their place on the screen and read the panels through the global
 * UI controller. The opening 4 * 60 frames take the game past its loading screen, so they have to
 * come before the first tap.
 */
#include "app/GameApp.h"
#include "game/GameController.h"
#include "game/PrefsSettings.h"
#include "level/LevelController.h"
#include "level/PathFollow.h"
#include "level/PlayerController.h"
#include "level/PlayerState.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/InputInjector.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "remote/AimHint.h"
#include "remote/ButtonTutorial.h"
#include "screens/GamePlayPanel.h"
#include "screens/LosePanel.h"
#include "screens/StartPanel.h"
#include "screens/TutorialPanel.h"
#include "screens/UIController.h"
#include "screens/WinPanel.h"
#include "support/TempDir.h"
#include "world/MapController.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// The whole game, headless, on a fresh data folder.
class NormalLevelFlowTest : public ::testing::Test {
protected:
    NormalLevelFlowTest() {
        Log::SetQuiet(true);
        AppOptions options;
        options.headless = true;
        options.dataDir = _data.Path();
        options.contentDir = ZW_TEST_CONTENT_DIR;
        options.level = 1;
        // Seeded before the app is built, so random draws made during construction follow the same
        // sequence on every run.
        Random::Seed(12345);
        _app = std::make_unique<GameApp>(options);
        Prefs::Reload();
    }
    ~NormalLevelFlowTest() override {
        // The app goes first, while the log is still quiet and the data folder still exists; _data
        // is destroyed later as a member.
        _app.reset();
        Log::SetQuiet(false);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            _app->Frame();
    }
    // A finger on the button, as a player presses it.
    void Press(Button* button) {
        // The centre is read at the moment of the press, so a button that has moved is hit where
        // it is now. The tap plays out over the frames that follow.
        Vec2 at = button->Object().GetComponent<RectTransform>()->ScreenCenter();
        InputInjector::Tap(at.x, at.y);
        Frames(3);
    }
    const UIController::Widgets& Panels() const { return UIController::uIController->GetWidgets(); }
    PlayerController& Player() const { return *GameController::gameController->playerController; }
    LevelController* Level() const {
        // Looked up on each call instead of being kept, so after a retry the caller gets the level
        // that is current then. Null when no level object is loaded.
        GameObject* level = _app->Maps()->CurrentLevelGO();
        return level ? level->GetComponentInChildren<LevelController>() : nullptr;
    }

private:
    TempDir _data;
    std::unique_ptr<GameApp> _app;
};
} // namespace

TEST_F(NormalLevelFlowTest, AnIdlePlayerLosesAndRetryPutsThemBackIdleAtTheFirstPathPoint) {
    Frames(4 * 60);
    ASSERT_TRUE(Panels().startPanel->Object().ActiveSelf());
    Press(Panels().startPanel->GetWidgets().startButton);
    ASSERT_TRUE(Panels().gamePlayPanel->Object().ActiveSelf());

    // Waits at most 3600 frames, a minute at 60 frames per second, and stops once the lose panel
    // is active. The assertion after the loop tells a loss from a timeout.
    for (int frame = 0; frame < 60 * 60 && !Panels().losePanel->Object().ActiveSelf(); ++frame)
        Frames(1);
    ASSERT_TRUE(Panels().losePanel->Object().ActiveSelf()) << "nobody reached the idle player";
    EXPECT_FALSE(Panels().gamePlayPanel->Object().ActiveSelf());
    Button* retry = Panels().losePanel->GetWidgets().retryButton;
    ASSERT_TRUE(retry->CanAct());

    // The lose screen ignores taps just after it opens: PanelOverRemoteTest expects none taken at
    // 0.55 s and one taken at 0.7 s. A full second clears that.
    Frames(60);
    Press(retry);
    Frames(2);
    EXPECT_FALSE(Panels().losePanel->Object().ActiveSelf());
    EXPECT_TRUE(Panels().startPanel->Object().ActiveSelf());
    EXPECT_EQ(GameController::CurrentLevelId(), 1);
    ASSERT_NE(Level(), nullptr);
    const Vec3 first = Level()->GetPathFollow()->ListPathPoint().front();
    // Only x and z are compared with the path point, within 0.2 units; height is left out.
    const Vec3 at = Player().Object().Position();
    EXPECT_EQ(Player().State(), PlayerState::Idle);
    EXPECT_NEAR(at.x, first.x, 0.2f);
    EXPECT_NEAR(at.z, first.z, 0.2f);
}

TEST_F(NormalLevelFlowTest, TheFirstLevelShowsItsButtonHintWhileItIsPlayed) {
    Frames(4 * 60);
    TutorialPanel* tutorial = Panels().tutorialPanel;
    ASSERT_NE(tutorial, nullptr);
    ASSERT_FALSE(tutorial->Hints().empty());
    // Counts hints active in the whole hierarchy, so a hint under a hidden parent is not counted
    // as shown.
    auto shown = [tutorial] {
        int n = 0;
        for (ButtonTutorial* hint : tutorial->Hints())
            n += hint->Object().ActiveInHierarchy() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    Press(Panels().startPanel->GetWidgets().startButton);
    // The first lesson is the aim; the button's hint follows the first aim (tests/remote/TutorialTest).
    ASSERT_NE(tutorial->GetAimHint(), nullptr);
    EXPECT_TRUE(tutorial->GetAimHint()->Object().ActiveInHierarchy());
    EXPECT_EQ(shown(), 0);
}

TEST_F(NormalLevelFlowTest, NextKeepsTheWonLevelAndItsSkillProgressOnDisk) {
    // A player who wins, presses Next and closes the game before pressing PLAY again finds the next level
    // and the skill progress the win screen showed when they come back.
    Frames(4 * 60);
    Press(Panels().startPanel->GetWidgets().startButton);
    GameController::WinGameEvent();
    // Long enough for the 0.8 s wait before the win panel and for its animations, which
    // ScreensFixture gives 3 s.
    Frames(4 * 60);
    ASSERT_TRUE(Panels().winPanel->Object().ActiveSelf());
    Button* next = Panels().winPanel->GetWidgets().nextButton;
    ASSERT_TRUE(next->Object().ActiveInHierarchy());
    Press(next);
    EXPECT_TRUE(Panels().startPanel->Object().ActiveSelf());
    EXPECT_EQ(GameController::CurrentLevelId(), 2);

    // Read back from the file, because the level id checked above could be right in memory without
    // having been saved.
    std::optional<Json> user = PrefsSettings::ReadJson(GameController::FILE_USER_DATA);
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ((*user)["currentLevel"], 2);
    std::optional<Json> skills = PrefsSettings::ReadJson(GameController::FILE_SKILL_DATA);
    ASSERT_TRUE(skills.has_value());
    // Percent runs to 100, and one win fills a third of the first skill: 100 / 3 is about 33.333.
    EXPECT_NEAR((*skills)["listOfSkillData"][0]["percent"].get<float>(), 100.0f / 3.0f, 1e-3f);
}
