#pragma once
// Fixture for game and engine tests: a headless engine on a stepped clock (60 frames a second).
#include "platform/Engine.h"

#include <gtest/gtest.h>
#include <memory>

class EngineTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    EngineTest();
    ~EngineTest() override;

    // Runs n frames of 1/60 s each.
    void Frames(int n);
    // Runs the frames that make up this many seconds (rounded to whole frames).
    void Advance(double seconds);
    Scene& GetScene() { return _engine->GetScene(); }
    Engine& GetEngine() { return *_engine; }
    SteppedClock& GetClock() { return _clock; }

private:
    SteppedClock _clock;
    std::unique_ptr<Engine> _engine;
};
