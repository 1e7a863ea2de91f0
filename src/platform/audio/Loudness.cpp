/*
 * Measures the loudness of a run of samples. Windows filters them through Weighted, builds running
 * sums of squares and turns each window's mean square into LUFS; Measure takes peak and offset
 * from the unfiltered samples and the loudest moment from Windows. Nothing is kept between calls.
 */
#include "platform/audio/Loudness.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double PI = 3.14159265358979323846;

// z1 and z2 carry the filter's memory from sample to sample, so each run of samples needs a fresh
// Biquad and must go through in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;

    double Run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages, made for any sample rate from their analogue prototypes.
Biquad HighShelf(int frequency) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent makes up for the frequency warping of the bilinear transform, so the corner
    // lands on f0 at any sample rate.
    const double k = std::tan(PI * f0 / frequency);
    // About 4 dB is a factor of 1.585, the gain at the top end; the coefficients work out to a
    // gain of 1 at zero frequency.
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad HighPass(int frequency) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(PI * f0 / frequency);
    const double a0 = 1.0 + k / q + k * k;
    // The 1, -2, 1 numerator sums to zero, so a constant offset adds nothing to the loudness once
    // the filter settles.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

float Lufs(double meanSquare) {
    // The threshold keeps zero away from the logarithm. A mean square of 0.01 gives -0.691 - 20 =
    // -20.691.
    return meanSquare > 1e-10 ? static_cast<float>(-0.691 + 10.0 * std::log10(meanSquare))
                              : Loudness::SILENT_LUFS;
}
} // namespace

std::vector<float> Loudness::Weighted(const std::vector<float>& samples, int frequency) {
    Biquad shelf = HighShelf(frequency), pass = HighPass(frequency);
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<float>(pass.Run(shelf.Run(samples[i])));
    return out;
}

std::vector<float> Loudness::Windows(const std::vector<float>& samples, int frequency, float hopSeconds) {
    std::vector<float> result;
    if (samples.empty() || frequency <= 0) return result;
    const std::vector<float> weighted = Weighted(samples, frequency);
    // Running sums of squares: each window is one difference.
    std::vector<double> sums(weighted.size() + 1, 0.0);
    for (size_t i = 0; i < weighted.size(); ++i)
        sums[i + 1] = sums[i] + static_cast<double>(weighted[i]) * weighted[i];
    const size_t window = static_cast<size_t>(WINDOW_SECONDS * frequency);
    // At least one sample, or a tiny hop would round to zero and the loop would not end.
    const size_t hop = std::max<size_t>(1, static_cast<size_t>(hopSeconds * frequency));
    for (size_t start = 0; start < weighted.size(); start += hop) {
        const size_t end = std::min(weighted.size(), start + window);
        // The divisor is the full window even at the end: 0.1 s of steady sound fills a quarter of
        // it and reads about 6 dB lower.
        result.push_back(Lufs((sums[end] - sums[start]) / static_cast<double>(window)));
    }
    return result;
}

LoudnessFigures Loudness::Measure(const std::vector<float>& samples, int frequency) {
    LoudnessFigures figures;
    if (samples.empty()) return figures;
    double sum = 0.0;
    for (float s : samples) {
        figures.peak = std::max(figures.peak, std::fabs(s));
        sum += s;
    }
    figures.dcOffset = static_cast<float>(sum / static_cast<double>(samples.size()));
    // Windows every 10 ms: fine enough that a short clip's loudest moment is not missed.
    for (float lufs : Windows(samples, frequency, 0.01f))
        figures.loudest = std::max(figures.loudest, lufs);
    return figures;
}

float Loudness::ToDecibels(float amplitude) {
    return amplitude > 1e-5f ? 20.0f * std::log10(amplitude) : SILENT_LUFS;
}
