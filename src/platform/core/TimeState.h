#pragma once
// The engine's private view of the frame clock; game code reads it through Time.
#include <cstdint>

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    uint32_t holds = 0; // reasons holding game time still
    double now = 0.0;
    double unscaledNow = 0.0;
    double clockSeconds = 0.0;
    int frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;

    // The scale game time runs at this frame: 0 while anything holds it.
    float EffectiveScale() const { return holds ? 0.0f : timeScale; }

    static TimeState& Get();
    static void Reset();
};
