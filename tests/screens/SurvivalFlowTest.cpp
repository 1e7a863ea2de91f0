/*
 * Plays survival mode through the running game: its start screen, a run, the first-run warning,
 * the result screen, the continue and the ads around them. The tests press buttons by injecting
 * taps at their screen position, step the game at sixty frames to the second, and then read the
 * panels, the arena or the saved user data. The constructor has already launched normal mode, so a
 * test that starts in survival launches again on the same data folder. Scores and run ends are
 * raised through GameController calls rather than by fighting.
 */
#include "ads/IronSourceAdsManager.h"
#include "ads/ShowAdTest.h"
#include "app/GameApp.h"
#include "game/GameController.h"
#include "level/PlayerController.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputInjector.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UtcTime.h"
#include "screens/GamePlaySurvivalPanel.h"
#include "screens/ResultSurvivalPanel.h"
#include "screens/StartPanel.h"
#include "screens/StartSurvivalPanel.h"
#include "screens/UIController.h"
#include "support/TempDir.h"
#include "world/MapController.h"
#include "world/SurvivalRoom.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace {
// The whole game, headless, with the ad test overlay standing in for the ad network.
class SurvivalFlowTest : public ::testing::Test {
protected:
    SurvivalFlowTest() {
        Log::SetQuiet(true);
        Launch(false);
    }
    ~SurvivalFlowTest() override {
        // The game goes first, while the settings it ran with still hold. The ad test switch and
        // the quiet log are static and would otherwise carry over into the next test.
        _app.reset();
        IronSourceAdsManager::SetShowAdTest(false);
        Log::SetQuiet(false);
    }

    // Starts the game on the data folder (again: an app restart), past the loading screen.
    void Launch(bool survival) {
        // The old game is torn down before the new one is built, so two never exist at once. The
        // data folder stays, which is what makes a second call act as a restart.
        _app.reset();
        AppOptions options;
        options.headless = true;
        options.dataDir = _data.Path();
        options.contentDir = ZW_TEST_CONTENT_DIR;
        options.level = 5;
        options.survival = survival;
        options.adTestOverlay = true;
        Random::Seed(4242);
        _app = std::make_unique<GameApp>(options);
        Prefs::Reload();
        Seconds(4.0);
    }
    void Seconds(double s) {
        // Adding a half rounds to the nearest frame: 0.6 s gives 36.5, cut to 36 frames, and 0.05
        // s gives 3.5, cut to 3. Without it a product just under a whole number would lose a
        // frame.
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i)
            _app->Frame();
    }
    void Press(Button* button) {
        // A failure here sends no tap and leaves only this helper; the calling test goes on with
        // its next line.
        ASSERT_TRUE(button->Object().ActiveInHierarchy()) << button->Object().name;
        Vec2 at = button->Object().GetComponent<RectTransform>()->ScreenCenter();
        InputInjector::Tap(at.x, at.y);
        Seconds(0.05);
    }
    const UIController::Widgets& Panels() const { return UIController::uIController->GetWidgets(); }
    StartSurvivalPanel& SurvivalStart() const { return *Panels().startSurvivalPanel; }
    GamePlaySurvivalPanel& SurvivalPlay() const { return *Panels().gamePlaySurvivalPanel; }
    ResultSurvivalPanel& Result() const { return *Panels().resultSurvivalPanel; }
    static bool Open(const UIPanel& p) { return p.Object().ActiveInHierarchy(); }
    SurvivalRoom* Arena() const {
        // The result is null while no survival map is loaded, as in normal mode.
        GameObject* arena = _app->Maps()->SurvivalMapGO();
        return arena ? arena->GetComponent<SurvivalRoom>() : nullptr;
    }
    ShowAdTest* Overlay() const { return _app->GetEngine().GetScene().FindObjectOfType<ShowAdTest>(); }
    // The interstitial interval has long passed, so the gateway shows one if it is asked.
    static void IntervalPassed() {
        Prefs::SetString(IronSourceAdsManager::TIME_OF_AD_INTER, UtcTime::Format(UtcTime::NowMs() - 3600000));
    }
    bool InterstitialAsked() const { return Overlay() && Overlay()->InterstitialShown(); }
    void StartRun() {
        Press(SurvivalStart().GetWidgets().startButton);
        Seconds(1.0);
        // The warning comes up only until it has been closed once on this data folder, so later
        // runs skip the press.
        if (SurvivalPlay().WarningShown()) Press(SurvivalPlay().GetWidgets().warningCloseButton);
        Seconds(1.0);
    }
    void ScoreAndEnd(int points) {
        // Points go in one at a time, so every score on the way is passed. With 0 points only the
        // end is raised.
        for (int i = 0; i < points; ++i)
            GameController::UpdateScore(1);
        GameController::EndSurvivalEvent();
        Seconds(1.0);
    }
    int SavedBest() const {
        auto text = Files::ReadText(_data.File("USER_DATA.json"));
        // A missing file reads as an empty object, and bad JSON parses to a discarded value
        // instead of throwing. Both, like a missing key, end in -1, which cannot be mistaken for a
        // score.
        auto json = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
        return json.is_object() ? json.value("currentHighestScore", -1) : -1;
    }

    // Declared before the app and so destroyed after it: the folder outlives the game that uses
    // it.
    TempDir _data;
    std::unique_ptr<GameApp> _app;
};
} // namespace

TEST_F(SurvivalFlowTest, TheSurvivalButtonLeadsToTheSurvivalStartUnderTheCoverAndBack) {
    Button* survival = Panels().startPanel->GetWidgets().survivalButton;
    Seconds(1.0);
    Press(survival);
    // With the three frames of the press this is 39 frames after the tap: the mode has switched,
    // but the cover is still up.
    Seconds(0.6);
    EXPECT_TRUE(Panels().transitionRectTrans->Object().ActiveInHierarchy()) << "switched under the cover";
    EXPECT_EQ(GameController::GameMode(), GameMode::Survival);
    EXPECT_TRUE(Open(SurvivalStart()));
    EXPECT_FALSE(Open(*Panels().startPanel));
    Seconds(1.5);
    EXPECT_FALSE(Panels().transitionRectTrans->Object().ActiveInHierarchy());
    ASSERT_NE(Arena(), nullptr);
    // Level and arena replace each other: here the level is gone, and after going back the arena
    // is.
    EXPECT_EQ(_app->Maps()->CurrentLevelGO(), nullptr);
    EXPECT_EQ(GameController::gameController->playerController->State(), PlayerState::Idle);

    Press(SurvivalStart().GetWidgets().backToNormalButton);
    Seconds(2.0);
    EXPECT_EQ(GameController::GameMode(), GameMode::Normal);
    EXPECT_TRUE(Open(*Panels().startPanel));
    EXPECT_FALSE(Open(SurvivalStart()));
    EXPECT_EQ(_app->Maps()->SurvivalMapGO(), nullptr);
    EXPECT_NE(_app->Maps()->CurrentLevelGO(), nullptr);
}

TEST_F(SurvivalFlowTest, TheFirstRunWarningStandsTheGameStillUntilClosedAndNeverComesBack) {
    Launch(true);
    ASSERT_TRUE(Open(SurvivalStart()));
    Press(SurvivalStart().GetWidgets().startButton);
    EXPECT_TRUE(Open(SurvivalPlay()));
    ASSERT_TRUE(SurvivalPlay().WarningShown());
    Seconds(0.6);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the game stands still under the warning";
    // Frames keep running at time scale 0, so the close button still answers although nothing in
    // the arena moves on.
    Seconds(2.0);
    EXPECT_EQ(Arena()->ListOfEnemy().size(), 0u) << "no boss summons while time stands";
    Press(SurvivalPlay().GetWidgets().warningCloseButton);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Seconds(0.6);
    EXPECT_FALSE(SurvivalPlay().WarningShown());
    // The flag is expected to be true after the warning was closed, so true does not mean that a
    // first run is still to come.
    EXPECT_TRUE(GameController::SurvivalFirstTime());

    Launch(true);
    Press(SurvivalStart().GetWidgets().startButton);
    Seconds(1.0);
    EXPECT_TRUE(Open(SurvivalPlay()));
    EXPECT_FALSE(SurvivalPlay().WarningShown()) << "closed once, also before a restart";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(SurvivalFlowTest, OneContinuePerRunTheBestScoreKeptAndSavedAtEveryEnd) {
    Launch(true);
    StartRun();
    ScoreAndEnd(12);
    ASSERT_TRUE(Open(Result()));
    EXPECT_EQ(Result().GetWidgets().scoreText->GetText(), "SCORE: 12");
    EXPECT_EQ(Result().GetWidgets().highestScoreText->GetText(), "BEST SCORE: 12");
    EXPECT_EQ(SavedBest(), 12);

    // A declined video changes nothing; a watched one continues the same run.
    Press(Result().GetWidgets().continueButton);
    ASSERT_TRUE(Overlay()->RewardShown());
    // Closing without ReciveReward is the declined video; the watched one below gives the reward
    // first and then closes.
    Overlay()->CloseAdReward();
    Seconds(0.1);
    EXPECT_TRUE(Open(Result()));
    Press(Result().GetWidgets().continueButton);
    Overlay()->ReciveReward();
    Overlay()->CloseAdReward();
    Seconds(0.1);
    EXPECT_TRUE(Open(SurvivalPlay()));
    SurvivalRoom* arena = Arena();
    EXPECT_EQ(arena->Score(), 12);
    EXPECT_TRUE(arena->Running());
    Seconds(1.0);
    // No point was added since the continue, so the run ends on 12 again, level with the best.
    GameController::EndSurvivalEvent();
    Seconds(1.0);
    EXPECT_EQ(Result().GetWidgets().scoreText->GetText(), "SCORE: 12");
    EXPECT_EQ(Result().GetWidgets().highestScoreText->GetText(), "BEST SCORE: 12") << "equal keeps it";
    // ActiveSelf reads the button's own switch, so a hidden parent could not make this pass.
    EXPECT_FALSE(Result().GetWidgets().continueButton->Object().ActiveSelf()) << "one continue per run";

    Press(Result().GetWidgets().backButton);
    EXPECT_TRUE(Open(SurvivalStart()));
    EXPECT_EQ(SurvivalStart().GetWidgets().bestScoreText->GetText(), "BEST: 12");
    Seconds(1.5);
    StartRun();
    EXPECT_NE(Arena(), arena) << "a new run plays in a fresh arena";
    EXPECT_EQ(Arena()->Score(), 0);
    EXPECT_EQ(SurvivalPlay().GetWidgets().scoreText->GetText(), "0");
    ScoreAndEnd(5);
    EXPECT_TRUE(Result().GetWidgets().continueButton->Object().ActiveSelf())
        << "a new run may continue again";
    EXPECT_EQ(Result().GetWidgets().highestScoreText->GetText(), "BEST SCORE: 12");
    EXPECT_EQ(SavedBest(), 12);
    // The run is already over and no point is added: this is a second end with the result open,
    // after which the back button must still work.
    ScoreAndEnd(0);
    Press(Result().GetWidgets().backButton);
    StartRun();
    // One more than the best of 12, the smallest score that replaces it.
    ScoreAndEnd(13);
    EXPECT_EQ(Result().GetWidgets().highestScoreText->GetText(), "BEST SCORE: 13");
    EXPECT_EQ(SavedBest(), 13);
}

TEST_F(SurvivalFlowTest, BackFromARunOrAResultAsksForAnInterstitialAndContinueDoesNot) {
    Launch(true);
    StartRun();
    IntervalPassed();
    Press(SurvivalPlay().GetWidgets().backButton);
    EXPECT_TRUE(Open(SurvivalStart()));
    EXPECT_TRUE(InterstitialAsked()) << "back from a run";
    Overlay()->CloseAdInter();
    Seconds(1.5);

    StartRun();
    ScoreAndEnd(3);
    // An interstitial from the run's end would be mistaken for one caused by the continue, so it
    // is closed first. The interval is then set back again, so that a missing ad below cannot be
    // put down to the wait between ads.
    if (InterstitialAsked()) Overlay()->CloseAdInter();
    IntervalPassed();
    Press(Result().GetWidgets().continueButton);
    Overlay()->ReciveReward();
    Overlay()->CloseAdReward();
    Seconds(0.1);
    EXPECT_TRUE(Open(SurvivalPlay()));
    EXPECT_FALSE(InterstitialAsked()) << "continuing";

    ScoreAndEnd(1);
    if (InterstitialAsked()) Overlay()->CloseAdInter();
    IntervalPassed();
    Press(Result().GetWidgets().backButton);
    EXPECT_TRUE(InterstitialAsked()) << "back from a result";
}

TEST_F(SurvivalFlowTest, EveryTenPointsTheRunTellsOfItsNewSkillForAMoment) {
    Launch(true);
    StartRun();
    GameObject* toast = SurvivalPlay().GetWidgets().skillToast;
    ASSERT_NE(toast, nullptr);
    // Nine single points stop one short of the first ten.
    for (int i = 0; i < 9; ++i)
        GameController::UpdateScore(1);
    EXPECT_FALSE(toast->ActiveInHierarchy());
    GameController::UpdateScore(1);
    Seconds(0.5);
    EXPECT_TRUE(toast->ActiveInHierarchy());
    EXPECT_EQ(SurvivalPlay().GetWidgets().scoreText->GetText(), "10");
    // The toast is seen at 0.5 s and must be gone by 2.5 s after the tenth point.
    Seconds(2.0);
    EXPECT_FALSE(toast->ActiveInHierarchy());
}
