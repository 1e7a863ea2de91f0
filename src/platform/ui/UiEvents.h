#pragma once
// The pointer's way into the UI: each frame, after input is read, a press picks the top-most widget and
// a release on the same widget clicks it. Typed text and keys go to the focused input field.
// The first canvas of an engine attaches it, headless or not.
#include "platform/Engine.h"
#include "platform/Math.h"

#include <string_view>

class Selectable;

class UiEvents : public EngineSystem {
public:
    // Adds the UI's event handling to the engine once.
    static void Attach(Engine& engine);

    void BeginFrame() override;
    void ObjectDestroyed(GameObject& object) override;
    void ComponentDestroyed(Component& component) override;

    // The pointer's transitions, in screen pixels (origin bottom left).
    void PointerDown(const Vec2& screenPoint);
    void PointerUp(const Vec2& screenPoint);
    void TextTyped(std::string_view text);
    void KeyBackspace();
    void KeySubmit();

    Selectable* PressedWidget() const { return _pressed; }

private:
    Selectable* _pressed = nullptr;
};
