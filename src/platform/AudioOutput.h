#pragma once
// Where sound goes: the engine system that keeps every audio source's time and, when asked, feeds SDL's
// default audio device. The backend adds one to the engine; a tool without a window (--play-sound) can too.
#include <memory>

class EngineSystem;

class AudioOutput {
public:
    // openDevice false: no device at all (headless, tests); the sources still keep time.
    static std::unique_ptr<EngineSystem> Create(bool openDevice);
};
