#pragma once
// Fixture for game and engine tests: a headless engine and backend on a stepped clock (60 frames a second), a fresh
// temporary data folder with an empty preference store, the shipped content, a seeded random generator,
// a device online, the log lines caught, and the game's services installed for the flow hub as the app
// installs them (app/AppServices).
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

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
    const TempDir& DataDir() const { return _dataDir; }
    // Log lines so far that contain text.
    int LogLinesWith(const std::string& text) const;
    const std::vector<std::string>& LogLines() const { return _logLines; }

private:
    TempDir _dataDir;
    std::vector<std::string> _logLines;
    int _sink = 0;
    SteppedClock _clock;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Backend> _backend; // headless: input, physics and audio systems, no window
};
