/*
 * Animates an audio source's volume by reading and writing it through two lambdas, which hold a
 * raw pointer the source has to outlive.
 */
#include "services/TweenExtension.h"

#include "platform/AudioSource.h"

TweenRef TweenExtension::DOVolume(AudioSource* source, float resultValue, float time,
                                  std::function<void()> onComplete) {
    TweenRef tween = Tweens::To([source] { return source->Volume(); },
                                [source](float v) { source->SetVolume(v); }, resultValue, time, source);
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return tween;
}
