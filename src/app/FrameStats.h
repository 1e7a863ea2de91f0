#pragma once
// The CPU time of each frame (the main thread's, so waits for the display or the renderer do not count)
// and the process's peak memory, for the run's report. Recording allocates nothing.
#include "app/FrameHeapStats.h"

#include <array>
#include <cstdint>

class FrameStats {
public:
    // Call around one frame.
    void BeginFrame();
    void EndFrame();
    // Counts a frame that took ms.
    void Add(double ms);

    int Frames() const { return _frames; }
    double MeanMs() const { return _frames ? _totalMs / _frames : 0.0; }
    // The time 99 frames in 100 stay within, to the histogram's 0.05 ms.
    double Percentile99Ms() const;
    double WorstMs() const { return _worstMs; }
    // The worst frame but the first: the first holds the start, so this is the worst of play, level
    // changes included.
    double WorstAfterFirstMs() const { return _worstAfterFirstMs; }
    // The heap blocks the frames took, play apart from level changes.
    const FrameHeapStats& Heap() const { return _heap; }
    // The most memory the process ever held (resident set), in MiB; 0 where the system does not say.
    static double PeakMemoryMiB();

private:
    static constexpr double BIN_MS = 0.05;
    static constexpr int BINS = 4000; // up to 200 ms; longer frames count in the last bin

    std::array<uint32_t, BINS> _histogram{};
    FrameHeapStats _heap;
    int _frames = 0;
    double _totalMs = 0.0;
    double _worstMs = 0.0;
    double _worstAfterFirstMs = 0.0;
    double _frameStart = 0.0;
};
