/*
 * Synthesizes tones and filtered noise sample by sample and sums them into one mono float buffer.
 * Each Add computes an envelope, a sweep and a source value per sample and hands the result to
 * Mix, which wraps or drops positions outside the buffer. Noise draws share one generator state,
 * so the order of the Add calls is part of the result. Mixed values are not limited until Level
 * runs, so it belongs after the last Add and Soften.
 */
#include "Track.h"

#include "platform/audio/Loudness.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float TWO_PI = 6.28318530718f;
constexpr float PI = 3.14159265359f;

// Rise, decay and release multiply, so they may overlap in a short note. With duration 0.2 and
// release 0.03, t = 0.185 gives a release factor of 0.015 / 0.03 = 0.5.
float Envelope(float t, float duration, float attack, float decay, float release) {
    float level = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
    if (decay > 0.0f && t > attack) level *= std::exp(-decay * (t - attack));
    if (release > 0.0f && t > duration - release) level *= std::max(0.0f, (duration - t) / release);
    return level;
}

// Exponential glide from a to b as u goes from 0 to 1: even steps in pitch, as the ear hears them.
float Glide(float a, float b, float u) {
    // A ratio needs two positive ends, so an end of 0 means no sweep.
    if (b <= 0.0f || a <= 0.0f) return a;
    return a * std::pow(b / a, u);
}

// Polynomial band-limited step: takes the alias-prone corner off saw and pulse waves.
float PolyBlep(float t, float dt) {
    // t is the phase and dt its step per sample. Only the sample on either side of the wrap is
    // corrected: at phase 0 this gives -1, which moves the saw from -1 to 0, the middle of its
    // jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Oscillate(Wave wave, float phase, float dt, float duty) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(TWO_PI * phase);
    case Wave::Triangle:
        return 1.0f - 4.0f * std::fabs(phase - 0.5f);
    case Wave::Saw:
        return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    case Wave::Square: {
        // A pulse narrower than half spends longer low than high: its mean (2 duty - 1) comes off, so
        // overlapping pulses do not stack up an offset that eats the mix's headroom.
        float v = phase < duty ? 1.0f : -1.0f;
        // The pulse jumps up at phase 0 and down at duty, so the second correction shifts the
        // phase to put duty at 0. With duty 0.25 the mean is -0.5, and the levels become 1.5 and
        // -0.5.
        return v + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 1.0f - duty, 1.0f), dt) -
               (2.0f * duty - 1.0f);
    }
    }
    return 0.0f;
}

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
struct StateVariableFilter {
    float ic1 = 0.0f;
    float ic2 = 0.0f;

    float Run(float in, float cutoff, float resonance, NoiseFilter kind, float rate) {
        // The tangent runs off to infinity at half the sample rate, so the cutoff stops at 0.45 of
        // it: 9922.5 Hz at 22050.
        float g = std::tan(PI * std::min(cutoff, 0.45f * rate) / rate);
        // Damping falls from 2 at no resonance to 0.1 at the 0.95 limit; at 0 the filter would
        // ring on forever.
        float k = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.95f);
        float a1 = 1.0f / (1.0f + g * (g + k));
        float a2 = g * a1;
        float a3 = g * a2;
        float v3 = in - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        switch (kind) {
        case NoiseFilter::LowPass:
            return v2;
        case NoiseFilter::BandPass:
            return v1;
        case NoiseFilter::HighPass:
            return in - k * v1 - v2;
        }
        return v2;
    }
};
} // namespace

// The buffer holds at least one sample, which Mix's modulo, Soften's back() and RemoveDc's
// division rely on. A zero seed becomes 1 because xorshift can never leave zero.
Track::Track(float seconds, bool looping, uint32_t seed, int rate)
    : _rate(rate), _samples(static_cast<size_t>(std::max(1.0f, seconds * static_cast<float>(rate))), 0.0f),
      _looping(looping), _noiseState(seed ? seed : 1) {}

void Track::Mix(long index, float value) {
    const long size = static_cast<long>(_samples.size());
    // C++ keeps the sign of a negative remainder, hence the second step: index -3 in 100 samples
    // becomes 97.
    if (_looping) index = ((index % size) + size) % size;
    if (index >= 0 && index < size) _samples[static_cast<size_t>(index)] += value;
}

float Track::NextNoise() {
    // xorshift32: the same seed gives the same file on every machine.
    _noiseState ^= _noiseState << 13;
    _noiseState ^= _noiseState >> 17;
    _noiseState ^= _noiseState << 5;
    return static_cast<float>(_noiseState) / 2147483648.0f - 1.0f;
}

void Track::Add(const Tone& tone) {
    const float rate = static_cast<float>(_rate);
    const long first = std::lround(tone.start * rate);
    const long count = std::lround(tone.duration * rate);
    float phase = 0.0f;
    for (long i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        float u = static_cast<float>(i) / static_cast<float>(count);
        float f = Glide(tone.freq, tone.freqEnd, u);
        if (tone.vibratoDepth > 0.0f) f *= 1.0f + tone.vibratoDepth * std::sin(TWO_PI * tone.vibratoRate * t);
        // Capping the step at half a cycle also means one subtraction is enough to bring the phase
        // back below 1.
        float dt = std::min(f / rate, 0.5f);
        float level = tone.volume * Envelope(t, tone.duration, tone.attack, tone.decay, tone.release);
        // Tremolo only lowers the level: a depth of 0.5 swings the gain between 1 and 0.5.
        if (tone.tremoloDepth > 0.0f)
            level *= 1.0f - tone.tremoloDepth * 0.5f * (1.0f + std::sin(TWO_PI * tone.tremoloRate * t));
        Mix(first + i, level * Oscillate(tone.wave, phase, dt, tone.duty));
        // Phase is accumulated, not computed from t, so a changing frequency bends the wave
        // without a jump.
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
    }
}

void Track::Add(const NoiseBurst& noise) {
    const float rate = static_cast<float>(_rate);
    const long first = std::lround(noise.start * rate);
    const long count = std::lround(noise.duration * rate);
    StateVariableFilter filter;
    bool gateOpen = true;
    for (long i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        float u = static_cast<float>(i) / static_cast<float>(count);
        float cutoff = Glide(noise.cutoff, noise.cutoffEnd, u);
        float v = filter.Run(NextNoise(), cutoff, noise.resonance, noise.filter, rate);
        // Each sample flips the gate with a chance of crackle * 0.02, so a crackle of 1 flips it
        // about every 50 samples. Without crackle the second draw is skipped, which leaves the
        // noise sequence alone.
        if (noise.crackle > 0.0f && (NextNoise() * 0.5f + 0.5f) < noise.crackle * 0.02f) gateOpen = !gateOpen;
        if (!gateOpen) v = 0.0f;
        Mix(first + i,
            v * noise.volume * Envelope(t, noise.duration, noise.attack, noise.decay, noise.release));
    }
}

void Track::Click(float at, float volume) {
    NoiseBurst click;
    click.start = at;
    click.duration = 0.012f;
    click.volume = volume;
    click.attack = 0.0005f;
    click.decay = 300.0f;
    click.release = 0.002f;
    click.filter = NoiseFilter::HighPass;
    click.cutoff = 2500.0f;
    Add(click);
}

void Track::Soften(float cutoffHz) {
    const float a = 1.0f - std::exp(-TWO_PI * cutoffHz / static_cast<float>(_rate));
    // A loop starts from its last sample, close to what the filter would carry over the seam; a
    // one-shot starts from silence.
    float state = _looping ? _samples.back() : 0.0f;
    for (float& s : _samples) {
        state += a * (s - state);
        s = state;
    }
}

void Track::Level(float targetLufs) {
    RemoveDc();
    // Each pass sets the loudness, then rounds off whatever peaks passed the ceiling; the rounding takes a
    // little loudness, so the next pass sets it again. A few passes settle.
    for (int pass = 0; pass < 12; ++pass) {
        const float loudest = Loudness::Measure(_samples, _rate).loudest;
        if (loudest <= Loudness::SILENT_LUFS) return;
        // Decibels to amplitude: 6 dB too quiet gives a factor of about 2.
        Scale(std::pow(10.0f, (targetLufs - loudest) / 20.0f));
        if (Loudness::Measure(_samples, _rate).peak <= CEILING) break;
        RoundOffPeaks();
    }
    // Rounding off uneven peaks can bring an offset back. Removing it may lift one side past the
    // ceiling, so the peak is checked after this; the fades come last and only make samples
    // smaller.
    RemoveDc();
    const float peak = Loudness::Measure(_samples, _rate).peak;
    if (peak > CEILING) Scale(CEILING / peak);
    FadeEnds();
}

void Track::RemoveDc() {
    double sum = 0.0;
    for (float s : _samples)
        sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(_samples.size()));
    for (float& s : _samples)
        s -= mean;
}

void Track::Scale(float factor) {
    for (float& s : _samples)
        s *= factor;
}

// Above half the ceiling a sample bends smoothly towards the ceiling and never reaches it.
void Track::RoundOffPeaks() {
    constexpr float KNEE = 0.5f * CEILING;
    for (float& s : _samples) {
        const float a = std::fabs(s);
        if (a <= KNEE) continue;
        // The curve meets the straight part at the knee with the same slope. A sample of 0.87
        // becomes 0.435 + 0.435 * tanh(1), about 0.77.
        const float bent = KNEE + (CEILING - KNEE) * std::tanh((a - KNEE) / (CEILING - KNEE));
        s = std::copysign(bent, s);
    }
}

void Track::FadeEnds() {
    // Fading a loop would leave a dip at every repeat.
    if (_looping) return;
    const size_t fadeIn = std::min(_samples.size(), static_cast<size_t>(0.002f * static_cast<float>(_rate)));
    const size_t fadeOut = std::min(_samples.size(), static_cast<size_t>(0.01f * static_cast<float>(_rate)));
    for (size_t i = 0; i < fadeIn; ++i)
        _samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i)
        _samples[_samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}
