/*
 * Prints the figures of a capture to standard output. Print takes the samples and rate once and
 * hands them to separate passes: full-scale bursts, the Loudness measurements, the silent share,
 * and last a bar for each second. The passes share no state, and they take rate samples as one
 * second.
 */
#include "CaptureReport.h"

#include "platform/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
struct Bursts {
    long samples = 0;
    int bursts = 0;
    float longestSeconds = 0.0f;
};

// Samples at full scale, and the runs they form (samples less than 10 ms apart are one burst).
Bursts FullScale(const std::vector<float>& s, int rate) {
    Bursts b;
    const long gap = rate / 100;
    // Starts just beyond the gap, so a full-scale sample at index 0 opens a burst: at 48000 Hz the
    // gap is 480 and 0 - (-481) exceeds it.
    long last = -gap - 1, burstStart = 0;
    for (long i = 0; i < static_cast<long>(s.size()); ++i) {
        if (std::fabs(s[static_cast<size_t>(i)]) < CaptureReport::FULL_SCALE) continue;
        ++b.samples;
        if (i - last > gap) {
            ++b.bursts;
            burstStart = i;
        }
        last = i;
        // The length runs from the first to the last full-scale sample, both included, so quieter
        // samples between them count too.
        b.longestSeconds = std::max(b.longestSeconds, static_cast<float>(i - burstStart + 1) / rate);
    }
    return b;
}

float SilentShare(const std::vector<float>& s, int rate) {
    const size_t window = static_cast<size_t>(CaptureReport::SILENCE_WINDOW_SECONDS * rate);
    // Divided by 10, not 20, because it is compared with a mean square: -60 dBFS becomes 0.000001
    // and no root is needed.
    const double threshold = std::pow(10.0, CaptureReport::SILENCE_DBFS / 10.0);
    size_t windows = 0, silent = 0;
    // Windows do not overlap, and a remainder shorter than a window is left out. A capture too
    // short for even one is reported as fully silent.
    for (size_t start = 0; start + window <= s.size(); start += window) {
        double energy = 0.0;
        for (size_t i = start; i < start + window; ++i)
            energy += static_cast<double>(s[i]) * s[i];
        ++windows;
        if (energy / static_cast<double>(window) < threshold) ++silent;
    }
    return windows ? static_cast<float>(silent) / static_cast<float>(windows) : 1.0f;
}

// One line a second: the loudest 400 ms window that starts within it, as a number and a bar.
void PrintLoudnessOverTime(const std::vector<float>& s, int rate) {
    // A step of 0.1 s means ten windows start in each second, hence the tens below.
    const std::vector<float> windows = Loudness::Windows(s, rate, 0.1f);
    std::printf("loudness over time (loudest 400 ms window in each second, LUFS):\n");
    for (size_t second = 0; second * 10 < windows.size(); ++second) {
        float loudest = Loudness::SILENT_LUFS;
        for (size_t i = second * 10; i < std::min(windows.size(), second * 10 + 10); ++i)
            loudest = std::max(loudest, windows[i]);
        // One mark per 1.5 LUFS above -60: -23 gives 24 marks, 0 gives 40. The upper limit is the
        // length of the string of marks that the precision cuts from.
        const int bar = std::clamp(static_cast<int>((loudest + 60.0f) / 1.5f), 0, 40);
        std::printf("  %5zu s %7.1f  %.*s\n", second, loudest, bar,
                    "########################################");
    }
}
} // namespace

void CaptureReport::Print(const AudioClip& capture) {
    const std::vector<float>& s = capture.Samples();
    const int rate = capture.Frequency();
    const LoudnessFigures figures = Loudness::Measure(s, rate);
    const Bursts bursts = FullScale(s, rate);
    std::printf("%s: %.2f s at %d Hz\n", capture.Name().c_str(), capture.Length(), rate);
    std::printf("samples at full scale: %ld in %d bursts (longest %.3f s)\n", bursts.samples, bursts.bursts,
                bursts.longestSeconds);
    std::printf("peak: %.2f dBFS, DC offset %.3f %%, loudest 400 ms: %.1f LUFS\n",
                Loudness::ToDecibels(figures.peak), 100.0f * figures.dcOffset, figures.loudest);
    std::printf("silence (50 ms windows below %.0f dBFS): %.1f %%\n", SILENCE_DBFS,
                100.0f * SilentShare(s, rate));
    PrintLoudnessOverTime(s, rate);
}
