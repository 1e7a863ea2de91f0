/*
 * Turns each frame's mouse and keyboard input into presses, clicks and typing on widgets. One
 * static instance remembers the pressed widget from press to release, and the destruction
 * callbacks empty that pointer so it does not outlive the widget. Pointer events come before keys,
 * since a press may take the focus away.
 */
#include "platform/ui/UiEvents.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/OverlayLabel.h"
#include "platform/Selectable.h"

namespace {
UiEvents& Instance() {
    static UiEvents events;
    return events;
}
} // namespace

void UiEvents::Attach(Engine& engine) {
    if (engine.FindSystem<UiEvents>()) return;
    UiEvents& events = Instance();
    // The instance is static, so a press may be left from an earlier engine.
    events._pressed = nullptr;
    engine.AddSystem(&events);
}

void UiEvents::BeginFrame() {
    OverlayLabel::Clear();
    if (Input::GetMouseButtonDown(0)) PointerDown(Input::MousePosition());
    if (Input::GetMouseButtonUp(0)) PointerUp(Input::MousePosition());
    if (!InputField::FocusedField()) return;
    if (!Input::InputString().empty()) TextTyped(Input::InputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) KeyBackspace();
    if (Input::GetKeyDown(KeyCode::Return)) KeySubmit();
}

void UiEvents::PointerDown(const Vec2& screenPoint) {
    Selectable* hit = Canvas::SelectableAt(screenPoint);
    InputField* focused = InputField::FocusedField();
    if (focused && static_cast<Selectable*>(focused) != hit) focused->Unfocus();
    if (_pressed) _pressed->PointerUp();
    // A hit widget that cannot act has still unfocused another field, but it gets no press.
    _pressed = hit && hit->CanAct() ? hit : nullptr;
    if (_pressed) _pressed->PointerDown();
}

void UiEvents::PointerUp(const Vec2& screenPoint) {
    Selectable* pressed = _pressed;
    _pressed = nullptr;
    if (!pressed) return;
    pressed->PointerUp();
    // CanAct is asked again, as the widget may have been disabled while held.
    if (Canvas::SelectableAt(screenPoint) == pressed && pressed->CanAct()) pressed->Click();
}

void UiEvents::TextTyped(std::string_view text) {
    if (InputField* f = InputField::FocusedField()) f->Type(text);
}

void UiEvents::KeyBackspace() {
    if (InputField* f = InputField::FocusedField()) f->Backspace();
}

void UiEvents::KeySubmit() {
    if (InputField* f = InputField::FocusedField()) f->Submit();
}

void UiEvents::ObjectDestroyed(GameObject& object) {
    if (_pressed && &_pressed->Object() == &object) _pressed = nullptr;
}

void UiEvents::ComponentDestroyed(Component& component) {
    if (_pressed == &component) _pressed = nullptr;
}
