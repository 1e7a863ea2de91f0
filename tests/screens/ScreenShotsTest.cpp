// Pictures of the screens this round changed, drawn by the real renderer: a rewarded video over a
// survival run, a run paused by a focus loss, the survival result, and the lose screen over the remote.
// Drawing every frame of a run on the software renderer takes minutes, so they are taken only when
// ZW_SCREENSHOT_DIR names the folder to put them in (to look at).
#include "PlayedGame.h"

#include <cstdlib>

namespace {
class ScreenShotsTest : public PlayedGame {
protected:
    std::string Shot(const std::string& name) {
        const char* dir = std::getenv("ZW_SCREENSHOT_DIR");
        const std::string path = std::string(dir) + "/" + name + ".png";
        Frames(1);
        EXPECT_TRUE(app->Screenshot(path)) << path;
        EXPECT_TRUE(Files::Exists(path)) << path;
        return path;
    }
    void StartSurvivalRun() {
        Launch how{true, false, 4};
        how.window = true;
        Start(how);
        Tap(W().startSurvivalPanel->GetWidgets().startButton);
        Run(1.0);
        Tap(W().gamePlaySurvivalPanel->GetWidgets().warningCloseButton);
    }
};
} // namespace

TEST_F(ScreenShotsTest, TheHeldAndPausedScreensAndTheResults) {
    if (!std::getenv("ZW_SCREENSHOT_DIR")) GTEST_SKIP() << "set ZW_SCREENSHOT_DIR to take the pictures";
    StartSurvivalRun();
    ASSERT_TRUE(RunUntil([&] { return Open(W().resultSurvivalPanel); }, 120.0));
    Run(1.5);
    CloseAdsByCross();
    Run(1.0);
    Shot("survival-result");
    Tap(W().resultSurvivalPanel->GetWidgets().continueButton);
    Run(6.0);
    Shot("rewarded-over-survival");
    CloseAdsByCross();
    Run(2.0);
    app->GetEngine().SendApplicationFocus(false);
    Run(1.0);
    Shot("paused-after-focus-loss");

    Launch how{false, false, 4};
    how.window = true;
    how.remoteConfig = R"({"ads_interval": 100000})";
    Start(how);
    Tap(W().startPanel->GetWidgets().startButton);
    ASSERT_TRUE(RunUntil([&] { return Open(W().losePanel); }, 90.0));
    Run(1.0);
    Shot("lose-over-remote");
}
