/*
 * Hands out the override while one is set, otherwise a platform vibrator built on first need. The
 * override is not owned here and must outlive its use.
 */
#include "platform/Vibrator.h"

#ifdef __ANDROID__
#include "platform/android/AndroidVibrator.h"
#else
#include "platform/local/DesktopVibrator.h"
#endif

namespace {
Vibrator* overrideVibrator = nullptr;
} // namespace

Vibrator& Vibrator::Get() {
    if (overrideVibrator) return *overrideVibrator;
#ifdef __ANDROID__
    static AndroidVibrator platform;
#else
    static DesktopVibrator platform;
#endif
    return platform;
}

void Vibrator::SetOverride(Vibrator* vibrator) {
    overrideVibrator = vibrator;
}
