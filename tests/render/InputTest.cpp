/*
 * Feeds made-up mouse, touch, text and key events through the injector and checks what game code
 * would read from Input. Injected events wait until Frame runs BeginFrame, so each test injects
 * first, steps a frame and then reads. Presses, releases, axis values and typed text hold for one
 * frame, while a held button and the pointer position carry over. Mouse and fingers share one
 * pointer, and several tests check that no movement is counted twice or invented.
 */
#include "platform/Input.h"
#include "platform/InputInjector.h"
#include "platform/headless/HeadlessInput.h"

#include <gtest/gtest.h>

namespace {
class InputTest : public ::testing::Test {
protected:
    // Input is static and shared by all tests, so it is cleared on both sides of each one; a
    // finger or button left down would otherwise leak into the next.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    void Frame() { _system.BeginFrame(); }

    HeadlessInput _system;
};
} // namespace

TEST_F(InputTest, DragMovesAxesByATenthPerPixelForOneFrame) {
    InputInjector::PointerDown(100, 100);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f); // pressing is not moving

    // Both moves fall in one frame and add up: x goes from 100 to 130, giving 30 * 0.1 = 3, and y
    // from 100 to 80, giving -2.
    InputInjector::PointerMove(120, 90);
    InputInjector::PointerMove(130, 80);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    EXPECT_EQ(Input::MousePosition(), Vec2(130, 80));

    // A frame with no events brings the axes back to 0. An unknown axis name also reads as 0.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Bogus"), 0.0f);

    InputInjector::PointerUp(130, 80);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, TapIsSeenAsDownThenUpOverTwoFrames) {
    InputInjector::Tap(10, 20);
    InputInjector::PointerMove(50, 20); // queued behind the release: waits with it
    // This frame takes only the press and leaves the release queued, so that code asking once per
    // frame cannot miss the tap. The position therefore stays at (10, 20) until the next frame
    // handles the release and the move.
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(10, 20));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(50, 20));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndDrivesThePrimaryPointer) {
    struct Step {
        void (*inject)();
        TouchPhase phase;
        Vec2 delta;
        bool pointerHeld;
    };
    // The steps continue one touch and must run in this order. The third injects nothing: a finger
    // that rests is still reported, as Stationary with no movement.
    const Step steps[] = {
        {[] { InputInjector::TouchBegin(7, 200, 300); }, TouchPhase::Began, Vec2(0), true},
        {[] { InputInjector::TouchMove(7, 210, 290); }, TouchPhase::Moved, Vec2(10, -10), true},
        {[] {}, TouchPhase::Stationary, Vec2(0), true},
        {[] { InputInjector::TouchEnd(7, 210, 290); }, TouchPhase::Ended, Vec2(0), false},
    };
    for (const Step& s : steps) {
        s.inject();
        Frame();
        // The touch is still counted in the frame where it ends, although the pointer is already
        // released by then.
        ASSERT_EQ(Input::TouchCount(), 1);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_EQ(t.deltaPosition, s.delta);
        EXPECT_EQ(Input::GetMouseButton(0), s.pointerHeld);
        EXPECT_EQ(Input::MousePosition(), t.position);
    }
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // Asking for a touch that does not exist gives one marked Canceled.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, FirstFingerTurnsTheViewWithoutAJumpWhereItLands) {
    // Puts the pointer far from where the finger will land. If the landing counted as movement,
    // the axis would read 300 * 0.1 = 30 and the view would jump.
    InputInjector::PointerMove(0, 0);
    Frame();
    InputInjector::TouchBegin(1, 300, 300);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    InputInjector::TouchMove(1, 310, 305);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.5f);
}

TEST_F(InputTest, MultiTouchSwitchDecidesWhetherASecondFingerCounts) {
    struct Case {
        bool multiTouch;
        int touchesWithTwoFingers;
        int touchesAfterFirstLifts; // the frame after the first finger's Ended frame
    };
    const Case cases[] = {{true, 2, 1}, {false, 1, 0}};
    for (const Case& c : cases) {
        // The second finger is never lifted, so without this reset it would still be down in the
        // next round.
        Input::Reset();
        Input::SetMultiTouchEnabled(c.multiTouch);
        InputInjector::TouchBegin(1, 100, 100);
        InputInjector::TouchBegin(2, 400, 400);
        Frame();
        EXPECT_EQ(Input::TouchCount(), c.touchesWithTwoFingers) << c.multiTouch;
        EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
        // If this move of 50 pixels drove the pointer, the axis would read 5.
        InputInjector::TouchMove(2, 450, 400);
        Frame();
        // Only the first finger drives the pointer, in both modes.
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f) << c.multiTouch;
        InputInjector::TouchEnd(1, 100, 100);
        // The first frame still reports the lifted finger as Ended; the second drops it. What
        // remains is the other finger, or nothing when multi-touch is off.
        Frame();
        Frame();
        EXPECT_EQ(Input::TouchCount(), c.touchesAfterFirstLifts) << c.multiTouch;
        // The second finger is still down here but does not take over the pointer.
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
}

TEST_F(InputTest, MouseBecomesATouchWhenEmulatingAPhone) {
    Input::SetMouseEmulatesTouch(true);
    InputInjector::PointerDown(50, 60);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(50, 60));
    InputInjector::PointerMove(70, 60);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The move of 20 pixels gives 2; counting it both as mouse and as touch would give 4.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f); // counted once, not once per path
    InputInjector::PointerUp(70, 60);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::SetMouseEmulatesTouch(false);
}

TEST_F(InputTest, TypedTextAndKeysLastOneFrame) {
    // The two escaped bytes are one accented letter in UTF-8. The literal is split after them
    // because a hex escape would otherwise swallow the digits that follow. All 41 bytes must
    // arrive in a single frame, unshortened.
    InputInjector::Text("12\xC3\xA9"
                        "3456789012345678901234567890123456789");
    InputInjector::Key(KeyCode::Return);
    Frame();
    EXPECT_EQ(Input::InputString(), "12\xC3\xA9"
                                    "3456789012345678901234567890123456789");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    Frame();
    EXPECT_EQ(Input::InputString(), "");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
}
