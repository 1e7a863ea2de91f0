#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Settings that are not numbers play as silence at the clip's own speed rather than poisoning the mix.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
} // namespace

AudioMixer::AudioMixer() {
    _voices.reserve(64);
    _mono.reserve(4096);
    _limiter.SetFrequency(_frequency);
}

void AudioMixer::SetFormat(int frequency, int channels) {
    std::lock_guard<std::mutex> lock(_mutex);
    _frequency = std::max(frequency, 1);
    _channels = std::max(channels, 1);
    _limiter.SetFrequency(_frequency);
}

void AudioMixer::Commit(const std::vector<VoiceSettings>& voices) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_voices.size() != voices.size()) _voices.resize(voices.size());
    for (size_t i = 0; i < voices.size(); ++i) {
        Voice& v = _voices[i];
        v.settings = voices[i];
        v.settings.gain = Finite(v.settings.gain, 0.0f);
        v.settings.pitch = Finite(v.settings.pitch, 1.0f);
        if (v.settings.serial != v.seenSerial) Retrigger(v);
        if (!v.settings.clip) v.active = false;
    }
}

void AudioMixer::Retrigger(Voice& v) {
    v.seenSerial = v.settings.serial;
    v.active = v.settings.playing && v.settings.clip && v.settings.clip->SampleCount() > 0;
    const double start = std::isfinite(v.settings.startTime) ? v.settings.startTime : 0.0;
    v.position = v.active ? start * v.settings.clip->Frequency() : 0.0;
    // A fresh start takes its level at once: our clips open from silence, and a ramp would blunt their
    // attack.
    v.currentGain = v.settings.gain;
    if (!v.active) return;
    // A loop is left alone: each speaker's tune must go on when another one is silenced.
    if (!v.settings.loop && ClipJustStarted(v)) {
        v.active = false;
        ++_voicesHeldBack;
        return;
    }
    v.startedAt = _framesMixed;
    ++_voicesStarted;
}

bool AudioMixer::ClipJustStarted(const Voice& v) const {
    const long long guard = static_cast<long long>(RESTART_GUARD_SECONDS * _frequency);
    for (const Voice& other : _voices)
        if (&other != &v && other.active && other.settings.clip == v.settings.clip &&
            _framesMixed - other.startedAt < guard)
            return true;
    return false;
}

void AudioMixer::Mix(float* out, int frames) {
    std::lock_guard<std::mutex> lock(_mutex);
    frames = std::max(frames, 0);
    // Grows only when a device asks for a longer buffer than any before.
    if (_mono.size() < static_cast<size_t>(frames)) _mono.resize(static_cast<size_t>(frames));
    std::fill(_mono.begin(), _mono.begin() + frames, 0.0f);
    for (Voice& v : _voices)
        if (v.active) MixVoice(v, _mono.data(), frames);
    _limiter.Process(_mono.data(), frames);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < _channels; ++c)
            out[f * _channels + c] = _mono[static_cast<size_t>(f)];
    _framesMixed += frames;
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.settings.clip;
    const std::vector<int16_t>& samples = clip.Pcm();
    const double count = static_cast<double>(samples.size());
    const double step = static_cast<double>(clip.Frequency()) / _frequency * v.settings.pitch;
    // Gain changes and stops glide over one buffer, so a fade or a cut never clicks.
    const float target = v.settings.playing ? v.settings.gain : 0.0f;
    const float gainStep = (target - v.currentGain) / static_cast<float>(std::max(frames, 1));
    for (int f = 0; f < frames; ++f) {
        if (v.position >= count || v.position < 0.0) {
            if (!v.settings.loop || v.position < 0.0) {
                v.active = false;
                return;
            }
            v.position = std::fmod(v.position, count);
        }
        const size_t i = static_cast<size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(i));
        const size_t next = i + 1 < samples.size() ? i + 1 : (v.settings.loop ? 0 : i);
        const float a = static_cast<float>(samples[i]) * AudioClip::PCM_SCALE;
        const float b = static_cast<float>(samples[next]) * AudioClip::PCM_SCALE;
        const float s = a + (b - a) * frac;
        v.currentGain += gainStep;
        out[f] += s * v.currentGain;
        v.position += step;
    }
    v.currentGain = target;
    if (!v.settings.playing) v.active = false;
}
