#pragma once
// What the player's fingers and mouse did, read by game code once per frame. Positions are in pixels with
// the origin at the bottom-left corner of the screen. A touch also drives the primary pointer (button 0),
// so code written for the mouse works on a phone and the other way round.
#include "platform/Math.h"

#include <string>
#include <string_view>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f}; // movement since the last frame, in pixels
    TouchPhase phase = TouchPhase::Canceled;
};

// Keys the text field and the back button need; everything else is ignored.
enum class KeyCode { Backspace, Delete, Return, Escape, Tab, Left, Right, COUNT };

class Input {
public:
    // Pixels of pointer movement per unit of the "Mouse X" and "Mouse Y" axes is 1 / AXIS_SCALE.
    static constexpr float AXIS_SCALE = 0.1f;
    static constexpr int MOUSE_BUTTONS = 3;

    // Button 0 is the primary pointer (left mouse button or the first finger).
    static bool GetMouseButton(int button);
    // True only in the frame the button went down.
    static bool GetMouseButtonDown(int button);
    // True only in the frame the button came up.
    static bool GetMouseButtonUp(int button);
    // "Mouse X" / "Mouse Y": the pointer's movement this frame times AXIS_SCALE; 0 for other names.
    static float GetAxis(std::string_view name);
    // The same axes counting only the movement made while the primary pointer was held: a drag. Motion
    // before a press in the same frame (a pointer jumping to where the finger lands) is left out.
    static float GetDragAxis(std::string_view name);
    static Vec2 MousePosition();

    // Touches on the screen this frame, including those that ended in it.
    static int TouchCount();
    // A default touch with phase Canceled when index is out of range.
    static Touch GetTouch(int index);
    // Off: one touch at most is reported; fingers that land while another is down are ignored.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // On (the default on phones), mouse presses also appear as a touch.
    static bool MouseEmulatesTouch();
    static void SetMouseEmulatesTouch(bool enabled);

    static bool GetKeyDown(KeyCode key);
    // Text typed this frame (UTF-8).
    static const std::string& InputString();
    // Asks the platform for text entry (an on-screen keyboard on phones).
    static void StartTextInput();
    static void StopTextInput();
    static bool TextInputActive();

    // Forgets every pressed button, touch and queued event (between tests).
    static void Reset();
};
