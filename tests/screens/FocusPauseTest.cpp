// Leaving the app in the middle of a run pauses it: the game stands still while away, and on coming back
// it waits under a "tap to go on" cover, with the resume ad (if any) shown first, over the cover.
#include "PlayedGame.h"

namespace {
class FocusPauseTest : public PlayedGame {
protected:
    // A second launch with the resume ad switched on by remote configuration: an ad at every return.
    void StartWithResumeAds(bool survival) {
        Launch how{survival, false, 4};
        how.remoteConfig = R"({"resume_ads": true})";
        Start(how);
        Start(how, true);
    }
    void EnterRun(bool survival) {
        if (survival) {
            Tap(W().startSurvivalPanel->GetWidgets().startButton);
            Run(1.0);
            if (Button* gotIt = W().gamePlaySurvivalPanel->GetWidgets().warningCloseButton; Shown(gotIt))
                Tap(gotIt);
        } else {
            Run(0.5);
            Tap(W().startPanel->GetWidgets().startButton);
        }
        Run(1.0);
        ASSERT_TRUE(Open(W().gamePlayPanel) || Open(W().gamePlaySurvivalPanel));
    }
    // The cover as the player sees it: up or not.
    bool Paused() const {
        GameObject* root = app->GetEngine().GetScene().Find("PauseCover");
        GameObject* cover = root ? root->FindChild("Cover") : nullptr;
        return cover && cover->ActiveInHierarchy();
    }
    void Focus(bool focused) {
        app->GetEngine().SendApplicationFocus(focused);
        Frames(2);
    }
};
} // namespace

TEST_F(FocusPauseTest, ARunLeftForAnotherAppWaitsUnderTheCoverAndTheResumeAdShowsBeforePlayGoesOn) {
    for (bool survival : {false, true}) {
        SCOPED_TRACE(survival ? "survival run" : "level");
        StartWithResumeAds(survival);
        EnterRun(survival);
        const UIPanel* run = survival ? static_cast<const UIPanel*>(W().gamePlaySurvivalPanel)
                                      : static_cast<const UIPanel*>(W().gamePlayPanel);

        Focus(false);
        const Moment away = Now();
        Run(15.0);
        EXPECT_EQ(Now().gameTime, away.gameTime) << "the run went on while the player was away";
        EXPECT_EQ(Now().units, away.units);
        EXPECT_TRUE(Paused());

        Focus(true);
        ASSERT_NE(AdCross(), nullptr) << "no resume ad on coming back";
        EXPECT_TRUE(Paused()) << "the cover must wait under the ad";
        Run(5.0);
        EXPECT_EQ(Now().gameTime, away.gameTime) << "the run went on under the resume ad";
        Tap(AdCross());
        Run(3.0);
        EXPECT_EQ(AdCross(), nullptr);
        EXPECT_TRUE(Paused()) << "play went on without the player's tap";
        EXPECT_EQ(Now().gameTime, away.gameTime);
        EXPECT_EQ(Now().units, away.units);
        EXPECT_TRUE(Open(run)) << "the run was lost while paused";

        // A tap anywhere on the cover goes on, from the next frame.
        TapAt(Vec2(270.0f, 480.0f));
        Frames(1);
        EXPECT_FALSE(Paused());
        EXPECT_GT(Now().gameTime, away.gameTime);
        EXPECT_TRUE(Open(run));
        EXPECT_EQ(MainScreensOpen(), 1);
    }
}

TEST_F(FocusPauseTest, LeavingOutsideARunOrUnderAnAdPutsUpNoCover) {
    Start({});
    Focus(false);
    EXPECT_FALSE(Paused()) << "the start screen has nothing to pause";
    const double before = Time::Now();
    Run(1.0);
    EXPECT_GT(Time::Now(), before);
    Focus(true);
    EXPECT_EQ(AdCross(), nullptr) << "the first launch shows no resume ad";

    // On a phone a video ad is an app screen of its own and takes the focus: the ad holds the run, and
    // closing it goes on without a cover to tap.
    Start({false, false, 4});
    EnterRun(false);
    Tap(W().gamePlayPanel->GetWidgets().skipButton);
    ASSERT_NE(AdCross(), nullptr);
    Focus(false);
    EXPECT_FALSE(Paused());
    Focus(true);
    Tap(AdCross());
    Frames(2);
    EXPECT_FALSE(Paused());
    const double after = Time::Now();
    Frames(2);
    EXPECT_GT(Time::Now(), after) << "the run stood still after the ad";
    EXPECT_TRUE(Open(W().gamePlayPanel)) << "closed before its reward: the level goes on";
}
