#pragma once
// A mono buffer that tones and noise are mixed into, then shaped and levelled.
#include "NoiseBurst.h"
#include "Tone.h"

#include <cstdint>
#include <vector>

class Track {
public:
    static constexpr int SAMPLE_RATE = 22050;
    // The loudest sample a levelled track keeps: under -1 dBFS once rounded to 16 bits.
    static constexpr float CEILING = 0.87f;

    // A looping track wraps every tail past its end round to its start, so the loop has no seam.
    Track(float seconds, bool looping = false, uint32_t seed = 1, int rate = SAMPLE_RATE);

    void Add(const Tone& tone);
    void Add(const NoiseBurst& noise);
    // A short percussive click: a few milliseconds of bright noise.
    void Click(float at, float volume);
    // Gentle one-pole low-pass over the whole track, to round off harsh edges.
    void Soften(float cutoffHz);
    // Takes out any DC offset, sets the loudest 400 ms to targetLufs with no sample past CEILING (rounding
    // off the few peaks that stand in the way), and fades the very ends of a one-shot so nothing clicks.
    void Level(float targetLufs);

    const std::vector<float>& Samples() const { return _samples; }
    int Rate() const { return _rate; }
    float Seconds() const { return static_cast<float>(_samples.size()) / static_cast<float>(_rate); }

private:
    void Mix(long index, float value);
    float NextNoise();
    void RemoveDc();
    void Scale(float factor);
    void RoundOffPeaks();
    void FadeEnds();

    int _rate;
    std::vector<float> _samples;
    bool _looping;
    uint32_t _noiseState;
};
