#pragma once
// The input system of the windowed backend: turns SDL's mouse, finger, text and window events into the
// input queue, and passes quit and focus on to the engine.
#include "platform/input/InputSystem.h"

class Engine;
class SdlWindow;

class SdlInput : public InputSystem {
public:
    SdlInput(Engine& engine, SdlWindow& window);
    ~SdlInput() override;

protected:
    void PumpEvents() override;

private:
    Engine& _engine;
    SdlWindow& _window;
};
