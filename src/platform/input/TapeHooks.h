#pragma once
// Where the platform backends hand their input to the tape (see platform/InputTape.h).
#include "platform/input/InputEvent.h"

class Engine;

namespace TapeHooks {
// A device event: queued (and heard by a recorder), or dropped while a replay plays.
void PlatformEvent(const InputEvent& event);
// The app gained or lost focus: sent to the game (and heard by a recorder), or dropped while a replay plays.
void PlatformFocus(Engine& engine, bool focused);
// The replay's events for this frame, after the platform's pump and before the queue is folded in.
void FeedFrame();
} // namespace TapeHooks
