/*
 * Passes play and stop on to one audio source. The end of a clip is not observed: OnComplete
 * starts a delay as long as the clip on AudioController, and Stop cancels it.
 */
#include "services/AudioCase.h"

#include "game/Extensions.h"
#include "platform/AudioSource.h"
#include "services/AudioController.h"

AudioCase::AudioCase(std::shared_ptr<AudioClip> clip, AudioSource* source, AudioType type)
    : source(source), type(type) {
    source->SetClip(std::move(clip));
}

void AudioCase::Play() {
    source->Play();
}

AudioCase& AudioCase::OnComplete(AudioCallback callback) {
    onAudioEnded = std::move(callback);
    // Without a clip the wait is 0 seconds.
    const float length = source->Clip() ? source->Clip()->Length() : 0.0f;
    // The case may be gone when the wait ends; the routine keeps only what it calls.
    AudioCallback ended = onAudioEnded;
    endCoroutine = AudioController::InvokeAudioCoroutine(Extensions::DelayCallBackByTime(
        [ended] {
            if (ended) ended();
        },
        length));
    return *this;
}

void AudioCase::Stop() {
    source->Stop();
    if (endCoroutine) AudioController::StopAudioCoroutine(endCoroutine);
}
