/*
 * Turns synthetic input into raw events and queues them in the shared InputState. Nothing takes
 * effect at the call: the events are applied, in order, by the next BeginFrame calls.
 */
#include "platform/InputInjector.h"

#include "platform/input/InputState.h"

#include <algorithm>
#include <cstring>

namespace {
void Push(InputEvent::Type type, int id, float x, float y) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = Vec2(x, y);
    InputState::Get().Push(e);
}
} // namespace

void InputInjector::PointerDown(float x, float y, int button) {
    Push(InputEvent::Type::PointerDown, button, x, y);
}
void InputInjector::PointerMove(float x, float y) {
    Push(InputEvent::Type::PointerMove, 0, x, y);
}
void InputInjector::PointerUp(float x, float y, int button) {
    Push(InputEvent::Type::PointerUp, button, x, y);
}

// Both events are queued together, yet the game sees a press and a release in separate frames,
// because InputState accepts one change per button and frame.
void InputInjector::Tap(float x, float y) {
    PointerDown(x, y);
    PointerUp(x, y);
}

void InputInjector::TouchBegin(int fingerId, float x, float y) {
    Push(InputEvent::Type::TouchBegin, fingerId, x, y);
}
void InputInjector::TouchMove(int fingerId, float x, float y) {
    Push(InputEvent::Type::TouchMove, fingerId, x, y);
}
void InputInjector::TouchEnd(int fingerId, float x, float y) {
    Push(InputEvent::Type::TouchEnd, fingerId, x, y);
}

void InputInjector::Text(std::string_view utf8) {
    // Chunks never split a multi-byte character.
    while (!utf8.empty()) {
        // One byte of the buffer is kept for the terminator, so a chunk holds at most 31 bytes.
        size_t n = std::min(utf8.size(), static_cast<size_t>(InputEvent::TEXT_BYTES - 1));
        // Steps back while the first byte left out is a continuation byte. A three-byte character
        // starting at offset 30 moves whole into the next chunk, and this one ends with 30 bytes.
        while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
            --n;
        InputEvent e;
        e.type = InputEvent::Type::Text;
        std::memcpy(e.text, utf8.data(), n);
        e.text[n] = '\0';
        InputState::Get().Push(e);
        utf8.remove_prefix(n);
    }
}

void InputInjector::Key(KeyCode key) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = key;
    InputState::Get().Push(e);
}
