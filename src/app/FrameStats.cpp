#include "app/FrameStats.h"

#include <algorithm>
#include <ctime>
#include <sys/resource.h>

namespace {
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
} // namespace

void FrameStats::BeginFrame() {
    _frameStart = ThreadCpuMs();
}

void FrameStats::EndFrame() {
    const double ms = std::max(0.0, ThreadCpuMs() - _frameStart);
    ++_frames;
    _totalMs += ms;
    _worstMs = std::max(_worstMs, ms);
    ++_histogram[static_cast<size_t>(std::min<double>(BINS - 1, ms / BIN_MS))];
}

double FrameStats::Percentile99Ms() const {
    if (_frames == 0) return 0.0;
    // The smallest bin edge with at least 99 % of the frames at or below it.
    const double wanted = 0.99 * _frames;
    uint64_t seen = 0;
    for (int i = 0; i < BINS; ++i) {
        seen += _histogram[static_cast<size_t>(i)];
        if (static_cast<double>(seen) >= wanted) return std::min(_worstMs, (i + 1) * BIN_MS);
    }
    return _worstMs;
}

double FrameStats::PeakMemoryMiB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kibibytes on Linux and Android
}
