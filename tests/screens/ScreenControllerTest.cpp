/*
 * Checks which panel is open after game events, button clicks and rewarded videos, and when the
 * timed changes between panels happen. The tests build the screens with StartGame, raise events
 * through GameController or UIController, and advance the clock in steps that stop just before and
 * just after a deadline. Several of them let a late result, such as a video's reward or a delayed
 * win, arrive after the player has moved on, and then require that a single main panel is open.
 */
#include "ScreensFixture.h"
#include "platform/Time.h"
#include "screens/GamePlaySurvivalPanel.h"
#include "screens/ResultSurvivalPanel.h"
#include "screens/StartSurvivalPanel.h"

TEST_F(ScreensFixture, AfterStartOnlyTheStartPanelIsOpenAndTheLoadingScreenGoesAtThreeAndAHalfSeconds) {
    StartGame();
    EXPECT_TRUE(Open(Start()));
    EXPECT_FALSE(Open(Play()));
    EXPECT_FALSE(Open(Win()));
    EXPECT_FALSE(Open(Lose()));
    EXPECT_FALSE(Panels().transitionRectTrans->Object().ActiveSelf());

    Image* load = Panels().loadScreen;
    // The checks fall at about 2.4, 3.3 and 3.6 s: fully opaque, more than half faded, then
    // switched off. The end at 3.5 s lies between the last two.
    Advance(2.4);
    EXPECT_TRUE(load->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(load->Alpha(), 1.0f);
    Advance(0.9);
    EXPECT_TRUE(load->Object().ActiveSelf());
    EXPECT_LT(load->Alpha(), 0.5f);
    Advance(0.3);
    EXPECT_FALSE(load->Object().ActiveSelf());
}

TEST_F(ScreensFixture, WinOpensItsPanelAfterEightTenthsWhileALossSwitchesAtOnce) {
    StartGame();
    GameController::StartGameEvent();
    EXPECT_FALSE(Open(Start()));
    EXPECT_TRUE(Open(Play()));

    GameController::WinGameEvent();
    // 0.75 s is just short of the 0.8 s wait, and the next 0.1 s brings the total to 0.85 s, just
    // past it.
    Advance(0.75);
    EXPECT_TRUE(Open(Play()));
    EXPECT_FALSE(Open(Win()));
    Advance(0.1);
    EXPECT_FALSE(Open(Play()));
    EXPECT_TRUE(Open(Win()));

    // Puts the play panel back by hand so that the loss starts from the same screen as the win. No
    // time is advanced after the loss, which shows that the switch does not wait.
    UIController::CloseWinPanel();
    UIController::ShowGamePlayPanel();
    GameController::LoseGameEvent();
    EXPECT_FALSE(Open(Play()));
    EXPECT_TRUE(Open(Lose()));
}

TEST_F(ScreensFixture, TransitionCallbackRunsOnceWhileCoveredAndTheCoverHidesAtOnePointSeven) {
    StartGame();
    RectTransform* cover = Panels().transitionRectTrans;
    const Vec2 home = cover->AnchoredPosition();
    int calls = 0;
    Vec2 atCall{0.0f};
    UIController::TransitionImage([&] {
        ++calls;
        // The position is recorded inside the callback, because the cover has moved on by the time
        // the test can look. It must equal home, where the cover hides the screen while the
        // callback changes what is beneath.
        atCall = cover->AnchoredPosition();
    });
    EXPECT_TRUE(cover->Object().ActiveSelf());
    // The cover starts 2000 units from home on one side and ends 2000 on the other. The checks
    // fall at 0.45 s (not yet called), 0.55 s (called), 1.65 s (still active) and 1.75 s (hidden).
    EXPECT_FLOAT_EQ(cover->AnchoredPosition().y, home.y + 2000.0f);
    Advance(0.45);
    EXPECT_EQ(calls, 0);
    Advance(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(atCall.y, home.y);
    Advance(1.1);
    EXPECT_TRUE(cover->Object().ActiveSelf());
    Advance(0.1);
    EXPECT_FALSE(cover->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(cover->AnchoredPosition().y, home.y - 2000.0f);
    EXPECT_EQ(calls, 1);

    // With an empty callback the cover must still run its whole course and hide.
    UIController::TransitionImage({});
    Advance(1.8);
    EXPECT_FALSE(cover->Object().ActiveSelf());
}

namespace {
// The main panels open now (the shop and the settings open over them and do not count).
int MainPanelsOpen(const UIController::Widgets& w) {
    int n = 0;
    const UIPanel* mains[] = {w.startPanel,         w.gamePlayPanel,      w.winPanel,
                              w.losePanel,          w.startSurvivalPanel, w.gamePlaySurvivalPanel,
                              w.resultSurvivalPanel};
    // A null panel counts as closed; && binds tighter than ?:, so the null test guards the whole
    // condition.
    for (const UIPanel* p : mains)
        n += p && p->Object().ActiveInHierarchy() ? 1 : 0;
    return n;
}
} // namespace

TEST_F(ScreensFixture, ASkipRewardArrivingAfterTheLevelWasLostLeavesTheLosePanelAlone) {
    StartGame();
    // A level above the first makes a wrong skip visible: the id would go from 4 to 5 when the
    // late reward arrives.
    user.SetCurrentLevelId(4);
    GameController::StartGameEvent();
    Play().GetWidgets().skipButton->Click();
    // A monster reaches the player while the video plays.
    GameController::LoseGameEvent();
    AcceptReward();
    EXPECT_TRUE(Open(Lose()));
    EXPECT_FALSE(Open(Start()));
    EXPECT_EQ(MainPanelsOpen(Panels()), 1);
    EXPECT_EQ(GameController::CurrentLevelId(), 4);
    // The lose panel's own skip still works.
    Advance(1.0);
    Lose().GetWidgets().skipButton->Click();
    AcceptReward();
    EXPECT_EQ(GameController::CurrentLevelId(), 5);
    EXPECT_TRUE(Open(Start()));
    EXPECT_EQ(MainPanelsOpen(Panels()), 1);
}

TEST_F(ScreensFixture, LeavingAWonLevelBeforeTheWinPanelOpensKeepsTheStartPanelAlone) {
    struct Case {
        const char* name;
        bool skip; // else home
    };
    for (const Case& c : {Case{"home", false}, Case{"skip", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one game. The first ends on the start panel, which is where the second
        // begins.
        if (!ui) StartGame();
        GameController::StartGameEvent();
        Advance(1.0);
        GameController::WinGameEvent();
        // 0.3 s into the 0.8 s wait, so the win is still pending when the player leaves.
        Advance(0.3);
        if (c.skip) {
            Play().GetWidgets().skipButton->Click();
            AcceptReward();
        } else {
            Play().GetWidgets().backButton->Click();
            Frames(2);
        }
        ASSERT_TRUE(Open(Start()));
        // Carries the clock well past the moment the pending win would have opened its panel.
        Advance(1.5);
        EXPECT_FALSE(Open(Win())) << "the stale win opened over the start panel";
        EXPECT_TRUE(Open(Start()));
        EXPECT_EQ(MainPanelsOpen(Panels()), 1);
    }
}

// The counterpart of the test above: dropping a pending win must not affect a player who stays on
// the level.
TEST_F(ScreensFixture, AWinLeftAloneStillOpensItsPanelAfterTheWait) {
    StartGame();
    GameController::StartGameEvent();
    GameController::WinGameEvent();
    Advance(1.0);
    EXPECT_TRUE(Open(Win()));
    EXPECT_EQ(MainPanelsOpen(Panels()), 1);
}

TEST_F(ScreensFixture, TheModeCoverStillLeavesWhenTheGameIsStoodStillUnderIt) {
    StartGame();
    RectTransform* cover = Panels().transitionRectTrans;
    int calls = 0;
    UIController::TransitionImage([&] { ++calls; });
    Advance(0.2);
    // The first survival run's warning stands the game still while the cover is still coming in.
    Time::SetTimeScale(0.0f);
    // Together with the 0.2 s before, this makes 1.8 s, past the cover's 1.7 s. Game time stands
    // still throughout, so the cover and its callback have to run on time that the scale does not
    // touch.
    Advance(1.6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cover->Object().ActiveSelf()) << "the cover stays on the screen for good";
    EXPECT_FALSE(UIController::TapsBlocked());
    // The time scale is set through a static call and not held by this test, so it is put back
    // before the end.
    Time::SetTimeScale(1.0f);
}
