// Arrows at the edge of the view for the hostile units of the room that the view does not show.
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "game/GameController.h"
#include "level/PlayerController.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/InputInjector.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "screens/StartPanel.h"
#include "screens/UIController.h"
#include "support/TempDir.h"
#include "world/ThreatArrows.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Runs the whole game headless on level 1 and taps the start button, so each test begins in play
// with the real camera and room.
class ThreatArrowsTest : public ::testing::Test {
protected:
    ThreatArrowsTest() {
        Log::SetQuiet(true);
        AppOptions options;
        options.headless = true;
        options.dataDir = _data.Path();
        options.contentDir = ZW_TEST_CONTENT_DIR;
        options.level = 1;
        // A fixed seed makes random choices repeat from run to run.
        Random::Seed(12345);
        _app = std::make_unique<GameApp>(options);
        Prefs::Reload();
        // Set before the frames below, so that the button's centre and the edge checks refer to
        // the same 540 by 960 view.
        Screen::SetSize(540, 960);
        // The start panel needs time to come up before its button is looked up and tapped.
        Frames(4 * 60);
        Button* play = UIController::uIController->GetWidgets().startPanel->GetWidgets().startButton;
        const Vec2 at = play->Object().GetComponent<RectTransform>()->ScreenCenter();
        InputInjector::Tap(at.x, at.y);
        Frames(30);
    }
    ~ThreatArrowsTest() override {
        // The game is torn down while the log is still quiet.
        _app.reset();
        Log::SetQuiet(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            _app->Frame();
    }
    PlayerController& Player() const { return *GameController::gameController->playerController; }
    ThreatArrows& Arrows() const { return *Player().CameraTrans()->GetComponent<ThreatArrows>(); }
    // Turns the view as a sideways drag does.
    void TurnBy(float degrees) {
        // Dividing by the sensitivity and frame time turns degrees into the drag amount Turn
        // expects. The two frames let the view and the arrows follow.
        Player().Turn(degrees / (PlayerController::SENSITIVITY * PlayerController::TURN_FRAME_TIME), 0.0f);
        Frames(2);
    }

private:
    // Declared before _app, so the folder outlives the game that uses it.
    TempDir _data;
    std::unique_ptr<GameApp> _app;
};
} // namespace

TEST_F(ThreatArrowsTest, AHostileUnitOutOfTheViewGetsAnArrowAtTheEdgeOnItsSidePointingAtIt) {
    ASSERT_EQ(Player().State(), PlayerState::Playing);
    EXPECT_EQ(Arrows().Shown(), 0) << "both walkers of the first room stand in the view";

    const struct {
        const char* what;
        float turn;  // from the room's way, degrees to the right
        float sides; // where the arrows stand: -1 all at the left edge, +1 all at the right, 0 one each side
    } cases[] = {{"looking right, the room is to the left", 90.0f, -1.0f},
                 {"looking left, the room is to the right", -90.0f, 1.0f},
                 {"looking back, each walker behind is pointed at from its nearer side", 180.0f, 0.0f}};
    Camera* camera = Camera::Main();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TurnBy(c.turn);
        ASSERT_EQ(Arrows().Shown(), 2);
        float sum = 0.0f;
        for (int i = 0; i < Arrows().Shown(); ++i) {
            const GameObject& arrow = *Arrows().Arrow(i);
            EXPECT_TRUE(arrow.ActiveInHierarchy());
            const Vec3 base = camera->WorldToScreenPoint(arrow.Position());
            // A point a little way along the arrow's local y axis; where it lands on screen
            // relative to the base tells which way the arrow points.
            const Vec3 tip = camera->WorldToScreenPoint(arrow.TransformPoint(Vec3(0.0f, 0.02f, 0.0f)));
            EXPECT_GT(base.z, 0.0f) << "in front of the eye";
            EXPECT_GT(base.x, 0.0f);
            EXPECT_LT(base.x, float(Screen::Width()));
            const float side = base.x > Screen::Width() * 0.5f ? 1.0f : -1.0f;
            sum += side;
            // At a width of 540 the middle is 270 and the limit 162, so an arrow must stand left
            // of 108 or right of 432.
            EXPECT_GT(std::fabs(base.x - Screen::Width() * 0.5f), Screen::Width() * 0.3f) << "at the edge";
            EXPECT_GT(side * (tip.x - base.x), 0.0f) << "pointing out, the way to turn";
        }
        // Each arrow adds -1 or +1: two on the left give -2, one on each side gives 0.
        EXPECT_EQ(sum, c.sides * 2.0f);
        // Turning back lets every case count its angle from the room's way, and shows that the
        // arrows go away again.
        TurnBy(-c.turn);
        EXPECT_EQ(Arrows().Shown(), 0) << "facing the room again";
    }
    // An arrow no longer needed is hidden, not destroyed, so it can still be asked for by index.
    EXPECT_FALSE(Arrows().Arrow(0)->ActiveInHierarchy());
}
