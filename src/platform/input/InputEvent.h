#pragma once
// One raw event from the platform or the injector, before it is folded into the frame's input.
#include "platform/Input.h"
#include "platform/Math.h"

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, TouchBegin, TouchMove, TouchEnd, Text, Key };
    static constexpr int TEXT_BYTES = 32;

    Type type = Type::PointerMove;
    int id = 0; // mouse button or finger id
    Vec2 position{0.0f};
    KeyCode key = KeyCode::Return;
    char text[TEXT_BYTES] = {}; // NUL-terminated UTF-8
};
