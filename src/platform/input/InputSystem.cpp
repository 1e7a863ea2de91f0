/*
 * The pump and the replay feed must queue their events before the fold, or those would miss this
 * frame.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/InputState.h"
#include "platform/input/TapeHooks.h"

void InputSystem::BeginFrame() {
    PumpEvents();
    TapeHooks::FeedFrame();
    InputState::Get().BeginFrame();
}
