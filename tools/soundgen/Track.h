#pragma once
// A mono buffer that tones and noise are mixed into, then shaped and levelled.
#include "NoiseBurst.h"
#include "Tone.h"

#include <cstdint>
#include <vector>

class Track {
public:
    static constexpr int SAMPLE_RATE = 22050;

    // A looping track wraps every tail past its end round to its start, so the loop has no seam.
    Track(float seconds, bool looping = false, uint32_t seed = 1);

    void Add(const Tone& tone);
    void Add(const NoiseBurst& noise);
    // A short percussive click: a few milliseconds of bright noise.
    void Click(float at, float volume);
    // Gentle one-pole low-pass over the whole track, to round off harsh edges.
    void Soften(float cutoffHz);
    // Scales the loudest sample to peak (0..1) and fades the very ends so nothing clicks.
    void Finish(float peak);

    const std::vector<float>& Samples() const { return _samples; }
    float Seconds() const { return static_cast<float>(_samples.size()) / SAMPLE_RATE; }

private:
    void Mix(long index, float value);
    float NextNoise();

    std::vector<float> _samples;
    bool _looping;
    uint32_t _noiseState;
};
