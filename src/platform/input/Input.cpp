/*
 * Answers the game's input queries from the shared InputState, which is refreshed once per frame
 * by its BeginFrame. The queries only read that snapshot, so repeated calls within a frame agree;
 * the setters change the state directly.
 */
#include "platform/Input.h"

#include "platform/input/InputState.h"

namespace {
InputState& State() {
    return InputState::Get();
}
bool ValidButton(int button) {
    return button >= 0 && button < Input::MOUSE_BUTTONS;
}
} // namespace

bool Input::GetMouseButton(int button) {
    // The range check comes first and short-circuits, so an unknown button reads as not pressed
    // instead of indexing outside the array.
    return ValidButton(button) && State().buttons[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().buttons[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().buttons[button].up;
}

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse X") return State().mouseDelta.x * AXIS_SCALE;
    if (name == "Mouse Y") return State().mouseDelta.y * AXIS_SCALE;
    return 0.0f;
}

// Counts only movement made while button 0 or the primary finger is down, whereas GetAxis also
// includes plain hovering.
float Input::GetDragAxis(std::string_view name) {
    if (name == "Mouse X") return State().dragDelta.x * AXIS_SCALE;
    if (name == "Mouse Y") return State().dragDelta.y * AXIS_SCALE;
    return 0.0f;
}

Vec2 Input::MousePosition() {
    return State().mousePosition;
}

int Input::TouchCount() {
    return State().touchCount;
}

// The index is a place in this frame's list, not a finger id, and may point to another finger next
// frame. Out of range gives a default Touch.
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= State().touchCount) return Touch{};
    return State().touches[index].touch;
}

bool Input::MultiTouchEnabled() {
    return State().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    State().multiTouch = enabled;
}
bool Input::MouseEmulatesTouch() {
    return State().mouseEmulatesTouch;
}
void Input::SetMouseEmulatesTouch(bool enabled) {
    State().mouseEmulatesTouch = enabled;
}

bool Input::GetKeyDown(KeyCode key) {
    int k = static_cast<int>(key);
    return k >= 0 && k < static_cast<int>(KeyCode::COUNT) && State().keysDown[k];
}

const std::string& Input::InputString() {
    return State().text;
}

void Input::StartTextInput() {
    State().textInput = true;
    // The flag is set before the hook runs, so a hook that asks TextInputActive gets the new
    // answer.
    if (State().textInputHook) State().textInputHook(true);
}

void Input::StopTextInput() {
    State().textInput = false;
    if (State().textInputHook) State().textInputHook(false);
}

bool Input::TextInputActive() {
    return State().textInput;
}

void Input::Reset() {
    State().Reset();
}
