/*
 * Sits between the input backends and the input queue so that a session can be recorded and
 * replayed. Device events go through TapeHooks, which tells the listener and queues them, but
 * drops them while a source is set. Replayed events enter through Play, which pushes to the queue
 * directly and so passes by that drop. Both paths stamp events with the current frame count for
 * the listener.
 */
#include "platform/InputTape.h"

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/input/InputState.h"
#include "platform/input/TapeHooks.h"

#include <cstring>

namespace {
InputTape::Listener* listener = nullptr;
InputTape::Source* source = nullptr;

TapeEvent::Kind KindOf(InputEvent::Type type) {
    using T = InputEvent::Type;
    using K = TapeEvent::Kind;
    switch (type) {
    case T::PointerDown:
        return K::PointerDown;
    case T::PointerMove:
        return K::PointerMove;
    case T::PointerUp:
        return K::PointerUp;
    case T::TouchBegin:
        return K::TouchBegin;
    case T::TouchMove:
        return K::TouchMove;
    case T::TouchEnd:
        return K::TouchEnd;
    case T::Text:
        return K::Text;
    case T::Key:
        return K::Key;
    }
    return K::PointerMove;
}

InputEvent::Type TypeOf(TapeEvent::Kind kind) {
    using T = InputEvent::Type;
    using K = TapeEvent::Kind;
    switch (kind) {
    case K::PointerDown:
        return T::PointerDown;
    case K::PointerUp:
        return T::PointerUp;
    case K::TouchBegin:
        return T::TouchBegin;
    case K::TouchMove:
        return T::TouchMove;
    case K::TouchEnd:
        return T::TouchEnd;
    case K::Text:
        return T::Text;
    case K::Key:
        return T::Key;
    // Also catches the focus kinds, which have no raw input type; Play handles those and returns
    // before calling this.
    default:
        return T::PointerMove;
    }
}

TapeEvent ToTape(const InputEvent& e) {
    TapeEvent t;
    t.kind = KindOf(e.type);
    t.id = e.id;
    t.x = e.position.x;
    t.y = e.position.y;
    t.key = e.key;
    static_assert(sizeof(t.text) == sizeof(e.text));
    std::memcpy(t.text, e.text, sizeof(t.text));
    t.text[TapeEvent::TEXT_BYTES - 1] = '\0';
    return t;
}
} // namespace

void InputTape::SetListener(Listener* l) {
    // Only the pointer is kept and nothing here deletes it, so the listener must stay alive until
    // it is replaced or set to null. The same holds for the source.
    listener = l;
}

void InputTape::SetSource(Source* s) {
    source = s;
}

bool InputTape::Playing() {
    return source != nullptr;
}

void InputTape::Play(const TapeEvent& t) {
    // A replay recorded again (after a change of rules) keeps the input it plays.
    if (listener) listener->OnTapeEvent(Time::FrameCount(), t);
    if (t.kind == TapeEvent::Kind::FocusLost || t.kind == TapeEvent::Kind::FocusGained) {
        if (Engine::Exists()) Engine::Get().SendApplicationFocus(t.kind == TapeEvent::Kind::FocusGained);
        return;
    }
    InputEvent e;
    e.type = TypeOf(t.kind);
    e.id = t.id;
    e.position = Vec2(t.x, t.y);
    // A taped key may lie outside the enum, and InputState keeps its key flags in an array of
    // COUNT entries, so such a key becomes Return.
    e.key = static_cast<int>(t.key) >= 0 && t.key < KeyCode::COUNT ? t.key : KeyCode::Return;
    std::memcpy(e.text, t.text, sizeof(e.text));
    // Ends the text even if the tape filled all its bytes.
    e.text[InputEvent::TEXT_BYTES - 1] = '\0';
    InputState::Get().Push(e);
}

void TapeHooks::PlatformEvent(const InputEvent& event) {
    if (source) return;
    if (listener) listener->OnTapeEvent(Time::FrameCount(), ToTape(event));
    InputState::Get().Push(event);
}

void TapeHooks::PlatformFocus(Engine& engine, bool focused) {
    if (source) return;
    if (listener) {
        TapeEvent t;
        t.kind = focused ? TapeEvent::Kind::FocusGained : TapeEvent::Kind::FocusLost;
        listener->OnTapeEvent(Time::FrameCount(), t);
    }
    engine.SendApplicationFocus(focused);
}

void TapeHooks::FeedFrame() {
    if (source) source->FeedFrame(Time::FrameCount());
}
