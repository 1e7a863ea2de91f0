#pragma once
// The phone's vibration motor. On Android it is the system's vibrator service; on every other platform
// the stand-in does nothing and has no motor.
#include <cstdint>
#include <vector>

class Vibrator {
public:
    virtual ~Vibrator() = default;

    // The running platform's vibrator (or the override).
    static Vibrator& Get();
    // A stand-in instead of the platform's (tests); null goes back to the platform's.
    static void SetOverride(Vibrator* vibrator);

    // True on a phone (Android or iOS).
    virtual bool IsOnMobile() const = 0;
    // The platform's own default buzz.
    virtual void VibrateDefault() = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    // Alternating off/on durations in milliseconds; repeat is the index to loop from, -1 for once.
    virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
    virtual bool HasVibrator() = 0;
    virtual void Cancel() = 0;
};
