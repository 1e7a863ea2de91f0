#pragma once
// What a listener would want to know of a capture: how often it hit full scale, how loud it ran second by
// second, and how much of it was silence.
#include "platform/AudioClip.h"

class CaptureReport {
public:
    // 16-bit full scale: a sample that a 16-bit device would have to clip.
    static constexpr float FULL_SCALE = 32767.0f / 32768.0f;
    static constexpr float SILENCE_DBFS = -60.0f;
    static constexpr float SILENCE_WINDOW_SECONDS = 0.05f;

    static void Print(const AudioClip& capture);
};
