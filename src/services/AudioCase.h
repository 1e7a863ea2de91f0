#pragma once
// A handle on one stream started by AudioController::PlaySmartSound or PlaySmartMusic, to stop it later or
// hear when its clip has run out.
#include "platform/Routine.h"
#include "services/AudioType.h"

#include <functional>
#include <memory>

class AudioClip;
class AudioSource;

using AudioCallback = std::function<void()>;

class AudioCase {
public:
    // Keeps the source and the kind and puts the clip on the source.
    AudioCase(std::shared_ptr<AudioClip> clip, AudioSource* source, AudioType type);
    virtual void Play();
    virtual ~AudioCase() = default;

    // Calls callback once the clip's length (at pitch 1, in game time) has passed from now; returns this
    // case.
    AudioCase& OnComplete(AudioCallback callback);
    // Stops the source and the pending end callback.
    void Stop();

    AudioSource* source;
    AudioType type;
    AudioCallback onAudioEnded;
    RoutineHandle endCoroutine;
};
