// A full-screen ad is the player's whole screen: while it shows, the game under it stands still and
// takes no tap, and what the ad gave (a continue, a skipped level) starts in the first frame after it.
#include "PlayedGame.h"

namespace {

class AdHoldTest : public PlayedGame {
protected:
    // The ad's card stays up for this long after its reward; the game must not move under it.
    static constexpr double LEFT_UP = 12.0;

    // The reward of the ad on screen, taken as a player takes it: the desktop network counts down and
    // grants it by itself, the test overlay has a button for it.
    void EarnReward() {
        if (Button* receive = ShownButton("AdReceiveButton")) Tap(receive);
        Run(6.0);
    }

    const UIPanel* OpenMainScreen() const {
        const UIPanel* mains[] = {W().startPanel, W().gamePlayPanel, W().gamePlaySurvivalPanel,
                                  W().resultSurvivalPanel};
        for (const UIPanel* p : mains)
            if (Open(p)) return p;
        return nullptr;
    }
    // The button that would leave or start that screen.
    Button* ItsWayOn(const UIPanel* screen) const {
        if (screen == W().startPanel) return W().startPanel->GetWidgets().startButton;
        if (screen == W().gamePlayPanel) return W().gamePlayPanel->GetWidgets().backButton;
        if (screen == W().gamePlaySurvivalPanel) return W().gamePlaySurvivalPanel->GetWidgets().backButton;
        return W().resultSurvivalPanel->GetWidgets().backButton;
    }

    Moment Now() const {
        Moment m;
        m.gameTime = Time::Now();
        std::vector<GameObject*> units;
        app->GetEngine().GetScene().FindAllWithTag("Enemy", units);
        for (GameObject* u : units)
            m.units.push_back(u->Position());
        return m;
    }
};

} // namespace

TEST_F(AdHoldTest, TheGameStandsStillUnderARewardedVideoAndGoesOnInTheFirstFrameAfterIt) {
    struct Case {
        const char* name;
        bool survival;      // a survival run's continue, else a level's skip from its play screen
        bool adTestOverlay; // the test overlay's card, else the desktop ad network's
    };
    const Case cases[] = {{"survival continue, desktop network", true, false},
                          {"level skip, test overlay", false, true},
                          {"survival continue, test overlay", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({c.survival, c.adTestOverlay, c.survival ? -1 : 4});
        if (c.survival) {
            Tap(W().startSurvivalPanel->GetWidgets().startButton);
            Run(1.0);
            Tap(W().gamePlaySurvivalPanel->GetWidgets().warningCloseButton);
            // Nobody aims: a unit soon reaches the player.
            ASSERT_TRUE(RunUntil([&] { return Open(W().resultSurvivalPanel); }, 120.0));
            Run(1.0);
            CloseAdsByCross(); // the interstitial of a run's end
            Tap(W().resultSurvivalPanel->GetWidgets().continueButton);
        } else {
            Run(1.0);
            Tap(W().startPanel->GetWidgets().startButton);
            Run(1.0);
            Tap(W().gamePlayPanel->GetWidgets().skipButton);
        }
        ASSERT_NE(AdCross(), nullptr) << "the rewarded video did not show";
        EarnReward();
        ASSERT_NE(AdCross(), nullptr) << "the card stays until the player closes it";

        // The desktop network answers at the reward, so the continued run is under its card; the
        // overlay answers when it closes.
        const UIPanel* under = OpenMainScreen();
        ASSERT_NE(under, nullptr);
        const Moment before = Now();
        Run(LEFT_UP);
        const Moment after = Now();
        EXPECT_EQ(after.gameTime, before.gameTime) << "game time ran under the card";
        EXPECT_EQ(after.units, before.units) << "units moved under the card";
        EXPECT_EQ(OpenMainScreen(), under) << "the run under the card was lost";
        EXPECT_FALSE(Open(W().losePanel)) << "the level was lost under the card";
        EXPECT_EQ(MainScreensOpen(), 1);

        // A run's own back button, in the screen's top corner, is behind the card's dim: no tap.
        if (under == W().gamePlayPanel || under == W().gamePlaySurvivalPanel) {
            Tap(ItsWayOn(under));
            EXPECT_TRUE(Open(under)) << "a tap went through the card";
            EXPECT_EQ(Time::Now(), before.gameTime);
            ASSERT_NE(AdCross(), nullptr);
        }

        Tap(AdCross());
        // The network tells the game in the next frame that its ad has closed.
        Frames(2);
        EXPECT_EQ(AdCross(), nullptr);
        EXPECT_GT(Time::Now(), before.gameTime) << "the game did not go on after the card";
        if (c.survival) {
            EXPECT_TRUE(Open(W().gamePlaySurvivalPanel)) << "the continue was not granted";
        } else {
            EXPECT_EQ(GameController::CurrentLevelId(), 5) << "the skip was not granted";
            EXPECT_TRUE(Open(W().startPanel));
        }
        EXPECT_EQ(MainScreensOpen(), 1);
    }
}
