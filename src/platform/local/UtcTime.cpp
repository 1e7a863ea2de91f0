/*
 * Supplies UTC time in milliseconds since 1970 and converts it to and from ISO 8601 text. NowMs
 * reads the system clock unless an override is held. FollowEngineClock keeps such an override
 * moving: a system added to the engine recomputes it at each BeginFrame from a fixed start plus
 * the unscaled time elapsed, replacing any value set in between.
 */
#include "platform/UtcTime.h"

#include "platform/Engine.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

std::atomic<bool> overridden{false};
std::atomic<int64_t> overrideMs{0};

bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// Moves the held wall clock once per frame on the main thread; other threads only read the atomic.
class EngineWallClock : public EngineSystem {
public:
    void Start(int64_t wallMs) {
        _startWallMs = wallMs;
        _startUnscaled = Time::UnscaledNow();
    }
    void BeginFrame() override {
        // Computed from the start instead of adding up frames, so rounding does not accumulate. A
        // start of 1000000 with 2.5 seconds elapsed gives 1002500.
        UtcTime::SetOverride(_startWallMs +
                             static_cast<int64_t>((Time::UnscaledNow() - _startUnscaled) * 1000.0));
    }

private:
    int64_t _startWallMs = 0;
    double _startUnscaled = 0.0;
};

EngineWallClock engineWallClock;

} // namespace

int64_t UtcTime::NowMs() {
    if (overridden.load()) return overrideMs.load();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string UtcTime::Format(int64_t ms) {
    int64_t seconds = ms / 1000;
    int millis = static_cast<int>(ms % 1000);
    // Division rounds towards zero, so times before 1970 need a borrow: -1 ms becomes second -1
    // with 999 ms, printed as 1969-12-31T23:59:59.999Z.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return text;
}

std::optional<int64_t> UtcTime::Parse(const std::string& text) {
    int year, month, day, hour, minute, second, millis = 0, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6)
        return std::nullopt;
    std::string rest = text.substr(static_cast<size_t>(used));
    if (rest.size() == 5 && rest[0] == '.') {
        int fraction = 0, fused = 0;
        // The count of 4 demands the point and three characters, so ".5Z" or ".1234Z" is refused
        // while ".250Z" leaves "Z".
        if (std::sscanf(rest.c_str(), ".%3d%n", &fraction, &fused) != 1 || fused != 4) return std::nullopt;
        millis = fraction;
        rest = rest.substr(4);
    }
    if (rest != "Z") return std::nullopt;
    // Second 60 is let through for leap seconds; timegm carries it into the next minute.
    if (!InRange(month, 1, 12) || !InRange(day, 1, 31) || !InRange(hour, 0, 23) || !InRange(minute, 0, 59) ||
        !InRange(second, 0, 60))
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<int64_t>(timegm(&tm)) * 1000 + millis;
}

void UtcTime::SetOverride(std::optional<int64_t> ms) {
    // The value goes in before the flag, so a thread that sees the override switched on finds its
    // time there.
    overrideMs.store(ms.value_or(0));
    overridden.store(ms.has_value());
}

void UtcTime::FollowEngineClock(Engine& engine) {
    engineWallClock.Start(NowMs());
    SetOverride(NowMs());
    if (!engine.FindSystem<EngineWallClock>()) engine.AddSystem(&engineWallClock);
}
