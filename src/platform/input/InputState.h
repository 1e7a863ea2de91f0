#pragma once
// The queue of raw events and the input of the current frame that Input reads. The platform pump and the
// injector push; the input system folds the queue in at the start of each frame.
#include "platform/Input.h"
#include "platform/input/InputEvent.h"

#include <array>
#include <string>
#include <vector>

class InputState {
public:
    static constexpr int MAX_TOUCHES = 10;
    static constexpr int MOUSE_FINGER_ID = -1; // the touch a mouse press makes when emulating touch
    static constexpr int NO_FINGER = -2;

    static InputState& Get();

    void Push(const InputEvent& event);
    // Starts a new frame: clears the one-frame flags, then applies queued events until one would be a
    // second press or release of the same button or finger in this frame; the rest waits.
    void BeginFrame();
    void Reset();

    struct Button {
        bool held = false, down = false, up = false, changed = false;
    };
    struct TrackedTouch {
        Touch touch;
        Vec2 frameStart{0.0f};
        bool changed = false;   // began or ended this frame
        bool fromMouse = false; // emulated from the mouse; must not drive the pointer again
    };

    std::array<Button, Input::MOUSE_BUTTONS> buttons{};
    Vec2 mousePosition{0.0f};
    Vec2 mouseDelta{0.0f};
    Vec2 dragDelta{0.0f}; // the part of mouseDelta made while button 0 was held
    std::array<TrackedTouch, MAX_TOUCHES> touches{};
    int touchCount = 0;
    int primaryFinger = NO_FINGER; // finger that drives button 0
    std::array<int, MAX_TOUCHES> ignoredFingers{};
    int ignoredCount = 0;
    bool multiTouch = true;
    bool mouseEmulatesTouch = false;
    std::array<bool, static_cast<int>(KeyCode::COUNT)> keysDown{};
    std::string text;
    bool textInput = false;
    void (*textInputHook)(bool on) = nullptr; // the platform's keyboard switch

private:
    InputState();
    bool Apply(const InputEvent& e); // false: must wait for the next frame
    bool PressButton(int button, bool down);
    TrackedTouch* FindTouch(int fingerId);
    bool IsIgnored(int fingerId) const;
    void Unignore(int fingerId);
    bool BeginTouch(int fingerId, Vec2 position, bool fromMouse);
    bool MoveTouch(int fingerId, Vec2 position);
    bool EndTouch(int fingerId, Vec2 position);
    void DropEndedTouches();

    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _waiting;
};
