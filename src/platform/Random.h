#pragma once
// The engine's one shared random generator; seedable so tests are repeatable.
#include <cstdint>

class Random {
public:
    static void Seed(uint32_t seed);
    // Integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
};
