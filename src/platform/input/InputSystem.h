#pragma once
// First system of the frame: gathers the platform's events (none when headless) and folds the queue,
// injected events included, into this frame's input.
#include "platform/Engine.h"

class InputSystem : public EngineSystem {
public:
    void BeginFrame() override;

protected:
    // Moves the platform's pending events into the input queue.
    virtual void PumpEvents() {}
};
