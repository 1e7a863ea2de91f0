#pragma once
// The game's thin bridge to the phone's vibrator; off a phone every call does nothing.
#include <cstdint>
#include <vector>

class Vibration {
public:
    // The platform's own default buzz; asked of the platform whatever it is.
    static void Vibrate();
    static void Vibrate(int64_t milliseconds);
    // Alternating off/on durations in milliseconds, repeating from index repeat (-1: once).
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static bool HasVibrator();
    static void Cancel();

private:
    static bool IsOnMobile();
};
