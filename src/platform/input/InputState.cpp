/*
 * Folds queued raw events into the per-frame state that Input reads. BeginFrame clears last
 * frame's edges, then applies events in order until one is refused. An event is refused when a
 * button or touch it needs has already changed this frame; it and all later ones wait, so the game
 * gets to see each press and release. Mouse and touch feed each other: the mouse can appear as a
 * touch, and the first finger down drives button 0 and the pointer.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace {
constexpr size_t QUEUE_RESERVE = 256;
constexpr size_t TEXT_RESERVE = 256;

bool ValidButton(int button) {
    return button >= 0 && button < Input::MOUSE_BUTTONS;
}
} // namespace

InputState& InputState::Get() {
    static InputState state;
    return state;
}

InputState::InputState() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    mouseEmulatesTouch = true;
#endif
    _queue.reserve(QUEUE_RESERVE);
    text.reserve(TEXT_RESERVE);
}

void InputState::Push(const InputEvent& event) {
    _queue.push_back(event);
}

// Drops pending events and all pointer, touch, key and text state, and turns multi-touch back on.
// Mouse emulation, the text input flag and its hook keep their values.
void InputState::Reset() {
    _queue.clear();
    buttons = {};
    mousePosition = Vec2(0.0f);
    mouseDelta = Vec2(0.0f);
    dragDelta = Vec2(0.0f);
    touches = {};
    touchCount = 0;
    primaryFinger = NO_FINGER;
    ignoredCount = 0;
    multiTouch = true;
    keysDown = {};
    text.clear();
}

void InputState::BeginFrame() {
    for (Button& b : buttons)
        b.down = b.up = b.changed = false;
    mouseDelta = Vec2(0.0f);
    dragDelta = Vec2(0.0f);
    // An ended touch stays listed for the frame in which it ended and goes now, before events are
    // applied, so that the same finger can begin again.
    DropEndedTouches();
    for (int i = 0; i < touchCount; ++i) {
        TrackedTouch& t = touches[i];
        t.touch.phase = TouchPhase::Stationary;
        t.frameStart = t.touch.position;
        t.changed = false;
    }
    keysDown = {};
    text.clear();

    // Stopping at the first refusal keeps the order of events. Down, up, down, up queued at once
    // for one button spreads over four frames.
    size_t applied = 0;
    while (applied < _queue.size() && Apply(_queue[applied]))
        ++applied;
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(applied));

    for (int i = 0; i < touchCount; ++i) {
        Touch& t = touches[i].touch;
        // Measured from the frame's start, so several moves add up to one delta. A touch that
        // began this frame keeps Began even if it has moved since.
        t.deltaPosition = t.position - touches[i].frameStart;
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vec2(0.0f)) t.phase = TouchPhase::Moved;
    }
}

// Returns false to leave the event queued for the next frame. A refusal must come before any state
// changes, or the retry would apply part of the event twice.
bool InputState::Apply(const InputEvent& e) {
    using Type = InputEvent::Type;
    const bool emulated = mouseEmulatesTouch && e.id == 0;
    switch (e.type) {
    case Type::PointerDown:
    case Type::PointerUp: {
        if (!ValidButton(e.id)) return true;
        const bool down = e.type == Type::PointerDown;
        // A press of a held button, or a release of one that is up, is consumed without effect.
        if (buttons[e.id].held == down) return true;
        if (buttons[e.id].changed) return false;
        if (emulated) {
            // The emulated touch is tested before the button is changed, so the two cannot get out
            // of step.
            TrackedTouch* t = FindTouch(MOUSE_FINGER_ID);
            if (t && t->changed) return false;
        }
        mousePosition = e.position;
        PressButton(e.id, down);
        if (emulated && down) BeginTouch(MOUSE_FINGER_ID, e.position, true);
        if (emulated && !down) EndTouch(MOUSE_FINGER_ID, e.position);
        return true;
    }
    case Type::PointerMove:
        // A move before the press (a pointer that jumps to where it lands) is no drag.
        if (buttons[0].held) dragDelta += e.position - mousePosition;
        // Moves add up over the frame, with the pointer position updated after each so that the
        // next delta starts from there.
        mouseDelta += e.position - mousePosition;
        mousePosition = e.position;
        if (mouseEmulatesTouch && buttons[0].held) MoveTouch(MOUSE_FINGER_ID, e.position);
        return true;
    case Type::TouchBegin:
        return BeginTouch(e.id, e.position, false);
    case Type::TouchMove:
        return MoveTouch(e.id, e.position);
    case Type::TouchEnd:
        return EndTouch(e.id, e.position);
    case Type::Text:
        text += e.text;
        return true;
    case Type::Key:
        keysDown[static_cast<int>(e.key)] = true;
        return true;
    }
    return true;
}

bool InputState::PressButton(int button, bool down) {
    Button& b = buttons[button];
    if (b.changed) return false;
    b.held = down;
    b.down = down;
    b.up = !down;
    b.changed = true;
    return true;
}

InputState::TrackedTouch* InputState::FindTouch(int fingerId) {
    for (int i = 0; i < touchCount; ++i)
        if (touches[i].touch.fingerId == fingerId) return &touches[i];
    return nullptr;
}

bool InputState::IsIgnored(int fingerId) const {
    return std::find(ignoredFingers.begin(), ignoredFingers.begin() + ignoredCount, fingerId) !=
           ignoredFingers.begin() + ignoredCount;
}

// Fills the gap with the last ignored finger, as their order carries no meaning.
void InputState::Unignore(int fingerId) {
    auto end = ignoredFingers.begin() + ignoredCount;
    auto it = std::find(ignoredFingers.begin(), end, fingerId);
    if (it == end) return;
    *it = *(end - 1);
    --ignoredCount;
}

bool InputState::BeginTouch(int fingerId, Vec2 position, bool fromMouse) {
    if (IsIgnored(fingerId)) return true;
    // A repeated begin for a settled touch is swallowed. If that touch changed or ended this
    // frame, the event waits: an ended one is gone by next frame, and the finger then starts anew.
    if (TrackedTouch* existing = FindTouch(fingerId))
        return !existing->changed && existing->touch.phase != TouchPhase::Ended;
    if (!multiTouch && touchCount > 0) {
        bool anyDown = false;
        for (int i = 0; i < touchCount; ++i)
            anyDown |= touches[i].touch.phase != TouchPhase::Ended;
        if (!anyDown) return false; // the finger that just lifted is still reported this frame
        // With multi-touch off, an extra finger is ignored until its own end event, even if the
        // first finger lifts earlier.
        if (ignoredCount < MAX_TOUCHES) ignoredFingers[ignoredCount++] = fingerId;
        return true;
    }
    // A finger beyond the limit is dropped; its later moves and end find no touch and are
    // consumed.
    if (touchCount == MAX_TOUCHES) return true;
    // Only a real finger can become primary. An emulated touch comes from the mouse, which has
    // already set the button and pointer itself.
    const bool drivesPointer = !fromMouse && primaryFinger == NO_FINGER;
    if (drivesPointer) {
        if (buttons[0].changed) return false;
        if (!buttons[0].held) PressButton(0, true);
        primaryFinger = fingerId;
        // The pointer jumps to the finger without adding to mouseDelta or dragDelta, so landing
        // far from the last position is not a swipe.
        mousePosition = position;
    }
    TrackedTouch& t = touches[touchCount++];
    t = TrackedTouch{};
    t.touch.fingerId = fingerId;
    t.touch.position = position;
    t.touch.phase = TouchPhase::Began;
    t.frameStart = position;
    t.changed = true;
    t.fromMouse = fromMouse;
    return true;
}

bool InputState::MoveTouch(int fingerId, Vec2 position) {
    if (IsIgnored(fingerId)) return true;
    TrackedTouch* t = FindTouch(fingerId);
    if (!t) return true;
    // The finger has ended and is still listed this frame, so the move waits until the entry is
    // gone.
    if (t->touch.phase == TouchPhase::Ended) return false;
    if (fingerId == primaryFinger && !t->fromMouse) {
        dragDelta += position - mousePosition;
        mouseDelta += position - mousePosition;
        mousePosition = position;
    }
    t->touch.position = position;
    return true;
}

bool InputState::EndTouch(int fingerId, Vec2 position) {
    if (IsIgnored(fingerId)) {
        Unignore(fingerId);
        return true;
    }
    TrackedTouch* t = FindTouch(fingerId);
    if (!t || t->touch.phase == TouchPhase::Ended) return true;
    // A touch that began this frame must be seen as Began first, so its end waits for the next
    // frame.
    if (t->changed) return false;
    if (fingerId == primaryFinger && !t->fromMouse) {
        // Checked before the touch is altered, because button 0 and the primary finger have to be
        // released together.
        if (buttons[0].changed) return false;
        PressButton(0, false);
        primaryFinger = NO_FINGER;
        mousePosition = position;
    }
    t->touch.position = position;
    t->touch.phase = TouchPhase::Ended;
    t->changed = true;
    return true;
}

// Compacts in place and keeps the remaining touches in order, so the oldest one still down stays
// first.
void InputState::DropEndedTouches() {
    int kept = 0;
    for (int i = 0; i < touchCount; ++i)
        if (touches[i].touch.phase != TouchPhase::Ended) touches[kept++] = touches[i];
    touchCount = kept;
}
