#pragma once
// The platform's own input (mouse, touch, text, keys and focus) as a tape. A replay recorder listens to
// it; a replay player stands in for the platform, so a recorded session is fed exactly what the device
// fed it, in the same frames. Injected input (tests, the bots) never goes on the tape: a bot plays again
// on a replay and injects what it injected before.
#include "platform/Input.h"

#include <cstdint>

struct TapeEvent {
    enum class Kind : uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchBegin,
        TouchMove,
        TouchEnd,
        Text,
        Key,
        FocusLost,
        FocusGained,
        COUNT
    };
    static constexpr int TEXT_BYTES = 32;

    Kind kind = Kind::PointerMove;
    int id = 0; // mouse button or finger id
    float x = 0.0f, y = 0.0f;
    KeyCode key = KeyCode::Return;
    char text[TEXT_BYTES] = {}; // NUL-terminated UTF-8
};

class InputTape {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // One event the platform delivered in that frame, in the order it came.
        virtual void OnTapeEvent(int frame, const TapeEvent& event) = 0;
    };
    class Source {
    public:
        virtual ~Source() = default;
        // Plays the events recorded for that frame (through Play), at the point the platform's came.
        virtual void FeedFrame(int frame) = 0;
    };

    // Recording: the listener hears every platform event (none: nobody listens).
    static void SetListener(Listener* listener);
    // Playback: the platform's own events are dropped and the source's take their place (none: the
    // platform's own again).
    static void SetSource(Source* source);
    static bool Playing();
    // A source's recorded event, delivered as the platform would.
    static void Play(const TapeEvent& event);
};
