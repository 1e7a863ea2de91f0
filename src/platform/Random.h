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
    // A fingerprint of the generator's state (the next draw, taken from a copy): two runs that drew the
    // same numbers have the same one. Draws nothing.
    static uint32_t Fingerprint();
};
