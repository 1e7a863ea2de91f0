#pragma once
// Loudness as the ear hears it: K-weighted mean square over 400 ms windows, in LUFS (0 = a full-scale
// sine of 997 Hz is about -3), plus the plain figures a mix is judged by.
#include <vector>

struct LoudnessFigures {
    float peak = 0.0f;       // largest |sample|
    float dcOffset = 0.0f;   // mean sample
    float loudest = -100.0f; // loudest 400 ms window, LUFS (windows past the end hold silence)
};

class Loudness {
public:
    static constexpr float WINDOW_SECONDS = 0.4f;
    static constexpr float SILENT_LUFS = -100.0f;

    // The loudness of every 400 ms window starting each hopSeconds, LUFS.
    static std::vector<float> Windows(const std::vector<float>& samples, int frequency, float hopSeconds);
    static LoudnessFigures Measure(const std::vector<float>& samples, int frequency);
    static float ToDecibels(float amplitude);

private:
    // The samples through the K-weighting filters (a high shelf near 1.7 kHz and a high-pass near 38 Hz).
    static std::vector<float> Weighted(const std::vector<float>& samples, int frequency);
};
