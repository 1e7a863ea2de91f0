/*
 * Adds up the active voices into one clamped mono signal, repeated on each output channel. Commit
 * brings in new settings but leaves a voice's position and current gain alone unless its serial
 * changed. One mutex guards the voices and the format, so a mix never sees a half-copied commit.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

AudioMixer::AudioMixer() {
    _voices.reserve(64);
}

void AudioMixer::SetFormat(int frequency, int channels) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Mixing divides by the frequency, so it must not be zero.
    _frequency = std::max(frequency, 1);
    _channels = std::max(channels, 1);
}

void AudioMixer::Commit(const std::vector<VoiceSettings>& voices) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_voices.size() != voices.size()) _voices.resize(voices.size());
    for (size_t i = 0; i < voices.size(); ++i) {
        Voice& v = _voices[i];
        v.settings = voices[i];
        if (v.settings.serial != v.seenSerial) Retrigger(v);
        // MixVoice dereferences the clip, so an active voice must have one.
        if (!v.settings.clip) v.active = false;
    }
}

void AudioMixer::Retrigger(Voice& v) {
    v.seenSerial = v.settings.serial;
    v.active = v.settings.playing && v.settings.clip && v.settings.clip->SampleCount() > 0;
    // Seconds become clip samples: 0.5 s at 22050 Hz is position 11025.
    v.position = v.active ? v.settings.startTime * v.settings.clip->Frequency() : 0.0;
    // A fresh start takes its level at once: our clips open from silence, and a ramp would blunt their
    // attack.
    v.currentGain = v.settings.gain;
}

void AudioMixer::Mix(float* out, int frames) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * static_cast<size_t>(_channels));
    for (Voice& v : _voices)
        if (v.active) MixVoice(v, out, frames);
    const size_t total = static_cast<size_t>(frames) * static_cast<size_t>(_channels);
    for (size_t i = 0; i < total; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.settings.clip;
    const std::vector<float>& samples = clip.Samples();
    const double count = static_cast<double>(samples.size());
    // Clip samples per output frame: a 22050 Hz clip on a 48000 Hz device at pitch 1 moves about
    // 0.46.
    const double step = static_cast<double>(clip.Frequency()) / _frequency * v.settings.pitch;
    // Gain changes and stops glide over one buffer, so a fade or a cut never clicks.
    const float target = v.settings.playing ? v.settings.gain : 0.0f;
    const float gainStep = (target - v.currentGain) / static_cast<float>(frames);
    for (int f = 0; f < frames; ++f) {
        if (v.position >= count) {
            if (!v.settings.loop) {
                v.active = false;
                return;
            }
            // fmod keeps the overshoot, so a loop stays in time: 100.4 in a clip of 100 samples
            // continues at 0.4.
            v.position = std::fmod(v.position, count);
        }
        const size_t i = static_cast<size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(i));
        // The last sample blends into the first in a loop and into itself otherwise, so the read
        // stays inside the clip.
        const size_t next = i + 1 < samples.size() ? i + 1 : (v.settings.loop ? 0 : i);
        const float s = samples[i] + (samples[next] - samples[i]) * frac;
        v.currentGain += gainStep;
        const float value = s * v.currentGain;
        for (int c = 0; c < _channels; ++c)
            out[f * _channels + c] += value;
        v.position += step;
    }
    v.currentGain = target;
    // The buffer just mixed carried the fade to zero, so the stopped voice can now rest.
    if (!v.settings.playing) v.active = false;
}
