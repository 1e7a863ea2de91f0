#include "services/MusicBed.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "services/AudioController.h"

#include <algorithm>

void MusicBed::Awake() {
    _source = Object().AddComponent<AudioSource>();
    _source->SetLoop(true);
    _source->SetVolume(FULL_VOLUME);
}

// The clip lists are read just after the services are made: the loop starts with the first frame.
void MusicBed::Start() {
    _source->SetClip(AudioController::MusicClip(MusicClips::Background));
    _source->SetMute(!AudioController::MusicState());
    _source->Play();
}

bool MusicBed::SpeakerMusicPlaying() {
    if (!AudioController::audioController) return false;
    for (const AudioSource* s : AudioController::audioController->activeMusic)
        if (s->IsPlaying() && !s->Mute() && s->Volume() > 0.0f) return true;
    return false;
}

void MusicBed::Update() {
    _source->SetMute(!AudioController::MusicState());
    _ducked = SpeakerMusicPlaying();
    // Real time: a paused game keeps its music moving the same way.
    const float target = _ducked ? DUCKED_VOLUME : FULL_VOLUME;
    const float step = (FULL_VOLUME - DUCKED_VOLUME) * Time::UnscaledDeltaTime() / FADE_SECONDS;
    const float volume = _source->Volume();
    _source->SetVolume(volume < target ? std::min(target, volume + step) : std::max(target, volume - step));
}
