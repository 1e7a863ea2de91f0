#pragma once
// Tweens of engine values that the game animates.
#include "platform/Tween.h"

#include <functional>

class AudioSource;

class TweenExtension {
public:
    // The source's volume from its present value to resultValue over time seconds (game time); the source
    // is the tween's target, so Tweens::Kill(source) stops it without completing.
    static TweenRef DOVolume(AudioSource* source, float resultValue, float time,
                             std::function<void()> onComplete = nullptr);
};
