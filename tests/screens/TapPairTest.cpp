// Quick taps on the screens: every pair of buttons of every screen, tapped 0.05, 0.15 and 0.3 s apart
// as a hurried finger would, leaves exactly one main screen up that takes taps, and from there a player
// always reaches play or a start screen by taps alone.
#include "PlayedGame.h"

#include "screens/SettingPanel.h"
#include "screens/ShopPanel.h"
#include "services/SystemCheck.h"

#include <sstream>

namespace {

// At sixty frames a second these are 3, 9 and 18 frames between the taps.
const double GAPS[] = {0.05, 0.15, 0.3};

// One starting point for the tests. The name is more than a label: Reach compares it to choose its
// taps and the screen it expects, and the test's own name is made from it.
struct Place {
    const char* name;
    bool survivalLaunch;
    int level;
};

// Puts the game on the screen named by the parameter and offers the searches the tests need: which
// screen is on top, which of its buttons a tap would hit, and how to get from there back to play.
class TapPairTest : public PlayedGame, public ::testing::WithParamInterface<Place> {
protected:
    // The screen a player is on, from a fresh install, reached by taps.
    void Reach(const std::string& place, bool showFps = false) {
        const Place& p = GetParam();
        Launch how{p.survivalLaunch, false, p.level};
        how.showFps = showFps;
        Start(how);
        Run(1.0);
        const StartPanel::Widgets& start = W().startPanel->GetWidgets();
        if (place == "shop") Tap(start.shopButton);
        if (place == "settings") Tap(start.settingButton);
        if (place == "survival start") Tap(start.survivalButton);
        if (place == "play" || place == "lose" || place == "win") Tap(start.startButton);
        // No tap follows the start: the level is left to itself until the player loses.
        if (place == "lose") RunUntil([&] { return Open(W().losePanel); }, 90.0);
        if (place == "win") {
            Run(1.0);
            // The win is raised directly instead of being played out, unlike the other places,
            // which are reached by taps and waiting.
            GameController::WinGameEvent();
        }
        // rfind at position 0 is a test for the beginning, so this takes both "survival play" and
        // "survival play first run" but not "survival start".
        if (place.rfind("survival play", 0) == 0 || place == "survival result")
            Tap(W().startSurvivalPanel->GetWidgets().startButton);
        // "survival play first run" is left out on purpose of this exact comparison: its warning
        // stays open and is the thing tapped.
        if (place == "survival play" || place == "survival result") {
            Run(1.0);
            Tap(W().gamePlaySurvivalPanel->GetWidgets().warningCloseButton);
        }
        if (place == "survival result") RunUntil([&] { return Open(W().resultSurvivalPanel); }, 120.0);
        // Opening animations and ads must be over before the top screen is compared.
        Run(2.5);
        CloseAds();
        const UIController::Widgets& w = W();
        // "start" has no row and falls back to the start panel below, as would any name missing
        // here. Both survival play places share one panel and differ only in the warning.
        const std::pair<const char*, const UIPanel*> screens[] = {
            {"shop", w.shopPanel},
            {"settings", w.settingPanel},
            {"play", w.gamePlayPanel},
            {"lose", w.losePanel},
            {"win", w.winPanel},
            {"survival start", w.startSurvivalPanel},
            {"survival play first run", w.gamePlaySurvivalPanel},
            {"survival play", w.gamePlaySurvivalPanel},
            {"survival result", w.resultSurvivalPanel}};
        const UIPanel* expected = w.startPanel;
        for (const auto& s : screens)
            if (place == s.first) expected = s.second;
        // A fatal failure returns from Reach only, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(TopScreen(), expected) << "did not reach " << place;
    }

    // The screen on top: the shop or the settings over a start screen, else the one main screen.
    const UIPanel* TopScreen() const {
        // Shop and settings are asked first because the start screen beneath them can be open at
        // the same time.
        if (Open(W().shopPanel)) return W().shopPanel;
        if (Open(W().settingPanel)) return W().settingPanel;
        const UIPanel* mains[] = {W().startPanel,         W().gamePlayPanel,      W().winPanel,
                                  W().losePanel,          W().startSurvivalPanel, W().gamePlaySurvivalPanel,
                                  W().resultSurvivalPanel};
        for (const UIPanel* p : mains)
            if (Open(p)) return p;
        return nullptr;
    }
    static std::vector<Button*> ButtonsOf(const UIPanel* screen) {
        std::vector<Button*> all, shown;
        // With no screen the list stays empty, so Reachable then answers null instead of failing.
        if (screen) screen->Object().GetComponentsInChildren<Button>(all);
        for (Button* b : all)
            if (b->CanAct()) shown.push_back(b);
        return shown;
    }
    // A button of the screen that a finger reaches now: nothing lies over it.
    static Button* Reachable(const UIPanel* screen) {
        // The canvas is asked what a tap at the button's centre would hit; a button covered there
        // by something else does not count.
        for (Button* b : ButtonsOf(screen))
            if (Canvas::SelectableAt(Center(b)) == b) return b;
        return nullptr;
    }

    void CloseAds() {
        // Closing one ad may uncover another; the limit of four keeps an ad that will not close
        // from looping forever.
        for (int i = 0; i < 4 && AdCross(); ++i) {
            Tap(AdCross());
            Run(1.0);
        }
    }

    // The player's way back: close what is in the way, take the screen's way on, until a play screen or
    // a start screen is up and takes taps. Returns what was tapped, or "" when it never got there.
    bool WayOut(std::string& path) {
        // Each step closes ads, looks at the top screen and makes at most one more tap. The result
        // tells whether play or a start screen was reached, while path gathers the names of the
        // screens met on the way for the failure message.
        for (int step = 0; step < 12; ++step) {
            CloseAds();
            const UIPanel* top = TopScreen();
            const auto& sp = W().gamePlaySurvivalPanel->GetWidgets();
            // Under its warning the survival play panel is open but not yet playable, so it does
            // not count as arrived.
            const bool warning = Open(W().gamePlaySurvivalPanel) && W().gamePlaySurvivalPanel->WarningShown();
            const bool arrived = (top == W().startPanel || top == W().startSurvivalPanel ||
                                  top == W().gamePlayPanel || (top == W().gamePlaySurvivalPanel && !warning));
            // A right screen that takes no tap yet has no way on below either, so the step just
            // waits 2.5 s and looks again.
            if (arrived && Reachable(top)) return true;
            Button* way = nullptr;
            if (warning)
                way = sp.warningCloseButton;
            else if (top == W().shopPanel)
                way = static_cast<const ShopPanel*>(W().shopPanel)->GetWidgets().closeButton;
            else if (top == W().settingPanel)
                way = static_cast<const SettingPanel*>(W().settingPanel)->GetWidgets().closeButton;
            else if (top == W().losePanel)
                way = W().losePanel->GetWidgets().retryButton;
            else if (top == W().resultSurvivalPanel)
                way = W().resultSurvivalPanel->GetWidgets().backButton;
            else if (top == W().winPanel) {
                const WinPanel::Widgets& win = W().winPanel->GetWidgets();
                // A win with a full skill offers unlock or lose it instead of next; losing it is
                // the way on without a video.
                way = Shown(win.loseItButton) ? win.loseItButton : win.nextButton;
            }
            path += std::string(top ? top->Object().name : "nothing") + " > ";
            if (way && Shown(way)) Tap(way);
            Run(2.5);
        }
        return false;
    }
};

std::string NameOf(const Button* b) {
    std::string name = b->Object().name;
    return name;
}

} // namespace

// Pairs are ordered and include a button with itself, so five buttons at three gaps make 5 x 5 x 3
// = 75 rounds.
TEST_P(TapPairTest, EveryPairOfButtonsTappedQuicklyLeavesOneScreenThatTakesTapsAndAWayOut) {
    const std::string place = GetParam().name;
    ASSERT_NO_FATAL_FAILURE(Reach(place));
    const UIPanel* screen = TopScreen();
    ASSERT_NE(screen, nullptr);
    const std::vector<Button*> buttons = ButtonsOf(screen);
    ASSERT_FALSE(buttons.empty()) << place;
    // Names and positions are copied because Reach starts the game again between rounds, and the
    // buttons found here belong to the earlier start.
    std::vector<std::pair<std::string, Vec2>> targets;
    for (Button* b : buttons)
        targets.emplace_back(NameOf(b), Center(b));

    for (size_t i = 0; i < targets.size(); ++i)
        for (size_t j = 0; j < targets.size(); ++j)
            for (double gap : GAPS) {
                std::ostringstream label;
                label << place << ": " << targets[i].first << " then " << targets[j].first << ", " << gap
                      << " s apart";
                SCOPED_TRACE(label.str());
                if (i + j + static_cast<size_t>(gap * 100) > 0) {
                    ASSERT_NO_FATAL_FAILURE(Reach(place));
                }
                // Both taps go to remembered positions, not to buttons. The second lands on
                // whatever the first has brought there, as a finger's would.
                InputInjector::Tap(targets[i].second.x, targets[i].second.y);
                Frames(static_cast<int>(std::lround(gap * 60.0)));
                InputInjector::Tap(targets[j].second.x, targets[j].second.y);
                Frames(2);
                // Time for the transition and panel animations to end, so that what is checked is
                // the state left behind and not one passing through.
                Run(2.5);
                CloseAds();

                EXPECT_FALSE(W().transitionRectTrans->Object().ActiveInHierarchy()) << "the cover stayed";
                EXPECT_EQ(MainScreensOpen(), 1);
                const UIPanel* top = TopScreen();
                EXPECT_NE(Reachable(top), nullptr)
                    << (top ? top->Object().name : std::string("no screen")) << " takes no tap";
                std::string path;
                EXPECT_TRUE(WayOut(path)) << "no way to play or a start screen by taps: " << path;
            }
}

// The development build's frame-rate label never hides a button a player needs.
TEST_P(TapPairTest, TheFrameRateLabelLiesClearOfEveryButton) {
    ASSERT_NO_FATAL_FAILURE(Reach(GetParam().name, true));
    const UiRect label = SystemCheck::FpsLabelArea();
    for (Button* b : ScreenButtons())
        EXPECT_FALSE(Overlap(label, b->Object().GetComponent<RectTransform>()->ScreenRect()))
            << b->Object().name;
    for (RemoteButton* r : RemoteButtons())
        EXPECT_FALSE(Overlap(label, TapArea(*r))) << r->Object().name;
    // Guards the checks above: a label that is not drawn would overlap nothing and let them pass
    // for no reason.
    EXPECT_FALSE(app->GetSystemCheck()->FpsText().empty()) << "the label is not drawn";
}

// "survival start" launches in normal mode because its way leads through the start screen's
// survival button; the survival places after it launch there directly.
INSTANTIATE_TEST_SUITE_P(
    Screens, TapPairTest,
    ::testing::Values(Place{"start", false, 4}, Place{"shop", false, 4}, Place{"settings", false, 4},
                      Place{"play", false, 4}, Place{"lose", false, 4}, Place{"win", false, 4},
                      Place{"survival start", false, 4}, Place{"survival play first run", true, 4},
                      Place{"survival play", true, 4}, Place{"survival result", true, 4}),
    [](const ::testing::TestParamInfo<Place>& info) {
        // GoogleTest allows only letters, digits and underscores here, so "survival play first
        // run" becomes "survival_play_first_run".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });
