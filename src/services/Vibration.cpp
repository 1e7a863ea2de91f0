/*
 * Forwards each request to the platform's one vibrator; the timed, patterned, cancel and query
 * calls first check for a phone, while the default buzz goes through without that check.
 */
#include "services/Vibration.h"

#include "platform/Vibrator.h"

void Vibration::Vibrate() {
    Vibrator::Get().VibrateDefault();
}

void Vibration::Vibrate(int64_t milliseconds) {
    if (IsOnMobile()) Vibrator::Get().Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (IsOnMobile()) Vibrator::Get().Vibrate(pattern, repeat);
}

bool Vibration::HasVibrator() {
    return IsOnMobile() && Vibrator::Get().HasVibrator();
}

void Vibration::Cancel() {
    if (IsOnMobile()) Vibrator::Get().Cancel();
}

bool Vibration::IsOnMobile() {
    return Vibrator::Get().IsOnMobile();
}
