#pragma once
// A desktop has no motor: every call does nothing.
#include "platform/Vibrator.h"

class DesktopVibrator : public Vibrator {
public:
    bool IsOnMobile() const override;
    void VibrateDefault() override {}
    void Vibrate(int64_t milliseconds) override { (void)milliseconds; }
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override {
        (void)pattern;
        (void)repeat;
    }
    bool HasVibrator() override { return false; }
    void Cancel() override {}
};
