/*
 * Pumps platform events before folding the queue, so this frame sees them.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/InputState.h"

void InputSystem::BeginFrame() {
    PumpEvents();
    InputState::Get().BeginFrame();
}
