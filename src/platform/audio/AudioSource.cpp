#include "platform/AudioSource.h"

#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace {
// Unique across sources, so a voice handed from a destroyed source to a new one always restarts.
uint32_t NextSerial() {
    static uint32_t serial = 0;
    return ++serial;
}
} // namespace

AudioSource::AudioSource() {
    JoinAudioSystem();
}

void AudioSource::JoinAudioSystem() {
    if (_system || !Engine::Exists()) return;
    if (AudioSystem* system = Engine::Get().FindSystem<AudioSystem>()) system->Register(this);
}

AudioSource::~AudioSource() {
    if (_system) _system->Unregister(this);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

// A value that is not a number would pass a clamp unchanged and reach the mixer: silence, and pitch 1.
void AudioSource::SetVolume(float volume) {
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f;
}

void AudioSource::Play() {
    // A source made before the backend added its audio system joins it now.
    JoinAudioSystem();
    _time = 0.0;
    _serial = NextSerial();
    _playing = _clip && _clip->SampleCount() > 0;
    _startedThisFrame = _playing;
}

void AudioSource::Stop() {
    _playing = false;
    _startedThisFrame = false;
    _time = 0.0;
}

void AudioSource::SetPlaybackTime(float seconds) {
    const double length = _clip ? _clip->Length() : 0.0;
    if (!std::isfinite(seconds)) seconds = 0.0f;
    _time = length > 0.0 ? std::clamp(static_cast<double>(seconds), 0.0, length) : 0.0;
    _serial = NextSerial();
}

void AudioSource::Advance(double seconds) {
    if (!_playing) return;
    // The frame that started the clip already counts its whole frame time; the clip starts from here.
    if (_startedThisFrame) {
        _startedThisFrame = false;
        return;
    }
    _time += seconds * _pitch;
    const double length = _clip->Length();
    if (_time < length) return;
    if (_loop) {
        _time = std::fmod(_time, length);
    } else {
        _playing = false;
        _time = 0.0;
    }
}
