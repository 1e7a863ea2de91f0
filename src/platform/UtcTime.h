#pragma once
// Wall-clock time in UTC, and its one text form (ISO 8601, "2026-12-22T19:07:10.250Z"), the same
// whatever the device's language or region.
#include <cstdint>

class Engine;
#include <optional>
#include <string>

class UtcTime {
public:
    // Milliseconds since the Unix epoch.
    static int64_t NowMs();
    static std::string Format(int64_t ms);
    // None when the text is not in the form that Format writes.
    static std::optional<int64_t> Parse(const std::string& text);
    // Holds NowMs at a fixed value (none: the real clock again), so a test can move the wall clock.
    static void SetOverride(std::optional<int64_t> ms);
    // From now on the wall clock moves with the engine's unscaled time (a headless run on a stepped
    // clock, so waits measured in wall time match the simulated play).
    static void FollowEngineClock(Engine& engine);
};
