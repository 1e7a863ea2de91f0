#include "app/FrameStats.h"

#include <algorithm>
#include <ctime>
#include <sys/resource.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/heap.h>
#endif

namespace {
double ThreadCpuMs() {
#ifdef __EMSCRIPTEN__
    // A page has no thread CPU clock (it reads 0); the game's frame runs alone on the page's main thread, so
    // the time between the frame's start and end is what it cost.
    return emscripten_get_now();
#else
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
#endif
}
} // namespace

void FrameStats::BeginFrame() {
    _heap.BeginFrame();
    _frameStart = ThreadCpuMs();
}

void FrameStats::EndFrame() {
    Add(ThreadCpuMs() - _frameStart);
    _heap.EndFrame();
}

void FrameStats::Add(double ms) {
    ms = std::max(0.0, ms);
    if (_frames > 0) _worstAfterFirstMs = std::max(_worstAfterFirstMs, ms);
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
#ifdef __EMSCRIPTEN__
    // The page's memory only ever grows, so its size now is its peak.
    return static_cast<double>(emscripten_get_heap_size()) / (1024.0 * 1024.0);
#else
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kibibytes on Linux and Android
#endif
}
