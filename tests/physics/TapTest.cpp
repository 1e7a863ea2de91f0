/*
 * Injects presses at points on the screen and counts the taps that reach the objects under them.
 * The fixture puts a small trigger box in front of a wide solid wall, so a count on one and none
 * on the other shows where a press landed. Triggers take taps here.
 */
#include "physics/PhysicsScenes.h"
#include "platform/Camera.h"
#include "platform/InputInjector.h"
#include "platform/Screen.h"
#include "support/EngineTest.h"

namespace {
class TapTest : public EngineTest {
protected:
    TapTest() {
        GameObject* eye = GetScene().CreateObject("Eye");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        // A trigger button in front of a solid box, both straight ahead of the camera.
        GameObject* button = MakeBox(GetScene(), "Button", Vec3(0, 0, 4), Vec3(1), 5);
        button->GetComponent<BoxCollider>()->SetTrigger(true);
        // Two recorders on one object show that a tap reaches both components, not just the first.
        _button = button->AddComponent<ContactRecorder>();
        _buttonTwo = button->AddComponent<ContactRecorder>();
        _wall = MakeBox(GetScene(), "Wall", Vec3(0, 0, 8), Vec3(10, 10, 1))->AddComponent<ContactRecorder>();
    }
    ContactRecorder* _button;
    ContactRecorder* _buttonTwo;
    ContactRecorder* _wall;
};
} // namespace

TEST_F(TapTest, APressTapsTheNearestColliderOnly) {
    InputInjector::Tap(Screen::Width() * 0.5f, Screen::Height() * 0.5f);
    Frames(3);
    EXPECT_EQ(_button->taps, 1);
    EXPECT_EQ(_buttonTwo->taps, 1);
    EXPECT_EQ(_wall->taps, 0);
}

TEST_F(TapTest, APressBesideTheButtonReachesTheWallAndOneOutsideReachesNothing) {
    InputInjector::Tap(Screen::Width() * 0.5f + Screen::Width() * 0.3f, Screen::Height() * 0.5f);
    Frames(3);
    EXPECT_EQ(_button->taps, 0);
    EXPECT_EQ(_wall->taps, 1);

    // With the wall off, a press above or below the button has nothing left to land on.
    _wall->Object().SetActive(false);
    InputInjector::Tap(Screen::Width() * 0.5f, Screen::Height() * 0.9f);
    Frames(3);
    EXPECT_EQ(_button->taps, 0);
}
