#pragma once
// Android's vibrator service, reached through JNI from SDL's activity.
#ifdef __ANDROID__
#include "platform/Vibrator.h"

#include <jni.h>

class AndroidVibrator : public Vibrator {
public:
    bool IsOnMobile() const override { return true; }
    void VibrateDefault() override;
    void Vibrate(int64_t milliseconds) override;
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    bool HasVibrator() override;
    void Cancel() override;

private:
    // Looks the handles up once, before the first call that needs them; false when the activity has none.
    bool EnsureHandles(JNIEnv* env);

    jclass _playerClass = nullptr;
    jobject _currentActivity = nullptr;
    jobject _vibrator = nullptr;
    jobject _context = nullptr;
};
#endif
