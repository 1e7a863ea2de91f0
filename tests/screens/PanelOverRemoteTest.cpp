// While the remote takes taps, no button of a screen lies over one of its buttons, on a 9:16 phone and
// on the taller ones; and the lose screen, which opens as a monster arrives and the player may still be
// tapping the power button, takes no tap in its first moments.
#include "PlayedGame.h"

#include "level/PlayerController.h"
#include "level/PlayerRemote.h"

#include <sstream>

namespace {

class PanelOverRemoteTest : public PlayedGame {
protected:
    bool RemoteTakesTaps() const {
        PlayerRemote* remote = app->Controller()->playerController->Remote();
        return remote && remote->IsEnable();
    }
    std::string Clashes() const {
        std::ostringstream out;
        for (Button* b : ScreenButtons()) {
            const UiRect ui = b->Object().GetComponent<RectTransform>()->ScreenRect();
            for (RemoteButton* r : RemoteButtons())
                if (Overlap(ui, TapArea(*r))) out << b->Object().name << " over " << r->Object().name << "; ";
        }
        return out.str();
    }
};

} // namespace

TEST_F(PanelOverRemoteTest, NoScreenButtonLiesOverARemoteButtonWhileTheRemoteTakesTaps) {
    struct Phone {
        const char* name;
        int height;
    };
    for (const Phone& phone : {Phone{"9:16", 960}, Phone{"9:19.5", 1170}, Phone{"9:21", 1260}}) {
        for (const char* place : {"level", "survival run", "survival warning"}) {
            SCOPED_TRACE(std::string(phone.name) + ", " + place);
            const bool survival = std::string(place) != "level";
            Start({survival, false, 4, 540, phone.height});
            if (survival) {
                Tap(W().startSurvivalPanel->GetWidgets().startButton);
                Run(1.5);
                if (std::string(place) == "survival run")
                    Tap(W().gamePlaySurvivalPanel->GetWidgets().warningCloseButton);
            } else {
                Tap(W().startPanel->GetWidgets().startButton);
            }
            Run(1.5);
            ASSERT_TRUE(RemoteTakesTaps());
            EXPECT_EQ(Clashes(), "");
        }
    }
}

TEST_F(PanelOverRemoteTest, TheLoseScreenTakesNoTapInItsFirstMoments) {
    struct Case {
        double after; // seconds after the lose screen opened
        bool takes;
    };
    Vec2 landing{-1.0f};
    auto loseALevel = [&] {
        Launch how{false, false, 4};
        how.remoteConfig = R"({"ads_interval": 100000})"; // no interstitial over the lose screen
        Start(how);
        Tap(W().startPanel->GetWidgets().startButton);
        return RunUntil([&] { return Open(W().losePanel); }, 90.0);
    };
    // Where the skip button comes to rest: the player's thumb on the power button may be there.
    ASSERT_TRUE(loseALevel());
    Run(1.0);
    landing = Center(W().losePanel->GetWidgets().skipButton);
    for (const Case& c : {Case{0.05, false}, Case{0.3, false}, Case{0.55, false}, Case{0.7, true}}) {
        SCOPED_TRACE(c.after);
        ASSERT_TRUE(loseALevel());
        Frames(std::max(0, static_cast<int>(std::lround(c.after * 60.0)) - 1));
        InputInjector::Tap(landing.x, landing.y);
        Run(0.5);
        EXPECT_EQ(AdCross() != nullptr, c.takes) << "a tap at " << c.after << " s";
    }
}

TEST_F(PanelOverRemoteTest, TheRemoteIsPutAwayUnderTheSurvivalResultAndComesBackWithTheNextRun) {
    for (const char* leave : {"back", "continue"}) {
        SCOPED_TRACE(leave);
        Start({true, false, 4});
        Tap(W().startSurvivalPanel->GetWidgets().startButton);
        Run(1.0);
        Tap(W().gamePlaySurvivalPanel->GetWidgets().warningCloseButton);
        ASSERT_FALSE(RemoteButtons().empty());
        ASSERT_TRUE(RunUntil([&] { return Open(W().resultSurvivalPanel); }, 120.0));
        Run(1.0);
        CloseAdsByCross(); // the interstitial of a run's end
        EXPECT_TRUE(RemoteButtons().empty()) << "the remote shows between the result's buttons";
        if (std::string(leave) == "back") {
            Tap(W().resultSurvivalPanel->GetWidgets().backButton);
            Run(1.0);
            CloseAdsByCross();
            EXPECT_TRUE(Open(W().startSurvivalPanel));
        } else {
            Tap(W().resultSurvivalPanel->GetWidgets().continueButton);
            Run(6.0);
            CloseAdsByCross();
            EXPECT_TRUE(Open(W().gamePlaySurvivalPanel));
        }
        EXPECT_FALSE(RemoteButtons().empty());
    }
}
