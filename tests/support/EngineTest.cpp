#include "support/EngineTest.h"

#include <cmath>

EngineTest::EngineTest() : _engine(std::make_unique<Engine>(_clock)) {}

EngineTest::~EngineTest() { _engine.reset(); }

void EngineTest::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        _clock.Advance(FRAME);
        _engine->RunFrame();
    }
}

void EngineTest::Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds / FRAME))); }
