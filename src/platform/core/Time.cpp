/*
 * Serves the game-facing clock getters from one shared TimeState, a function-local static built on
 * first use. The setters touch only the holds, the scale and the target frame rate, while Reset
 * puts the whole state back to its defaults. RealClock stands apart and measures seconds since its
 * own construction.
 */
#include "platform/Time.h"

#include "platform/core/TimeState.h"

#include <chrono>

TimeState& TimeState::Get() {
    static TimeState state;
    return state;
}

void TimeState::Reset() { Get() = TimeState(); }

float Time::DeltaTime() {
    const TimeState& t = TimeState::Get();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return TimeState::Get().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return TimeState::Get().fixedDeltaTime; }
float Time::TimeScale() { return TimeState::Get().EffectiveScale(); }
void Time::SetHold(uint32_t reason, bool on) {
    uint32_t& holds = TimeState::Get().holds;
    // Reasons are bits, so clearing one leaves the others: holds 3 with reason 1 switched off
    // becomes 2, and time stays held.
    holds = on ? (holds | reason) : (holds & ~reason);
}
bool Time::Held() { return TimeState::Get().holds != 0; }
bool Time::HeldBy(uint32_t reason) { return (TimeState::Get().holds & reason) != 0; }
void Time::SetTimeScale(float scale) { TimeState::Get().timeScale = scale < 0.0f ? 0.0f : scale; }
double Time::Now() { return TimeState::Get().now; }
double Time::UnscaledNow() { return TimeState::Get().unscaledNow; }
int Time::FrameCount() { return TimeState::Get().frameCount; }
int Time::TargetFrameRate() { return TimeState::Get().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { TimeState::Get().targetFrameRate = fps; }
uint32_t Time::TickCount() {
    // Wraps to 0 after 2^32 ms, about 49.7 days. The step through int64_t matters because
    // converting an out-of-range double straight to uint32_t is undefined.
    return static_cast<uint32_t>(static_cast<int64_t>(TimeState::Get().clockSeconds * 1000.0));
}
bool Time::InFixedStep() { return TimeState::Get().inFixedStep; }

RealClock::RealClock()
    : _start(std::chrono::duration_cast<std::chrono::nanoseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count()) {}

double RealClock::Seconds() {
    int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
    return static_cast<double>(now - _start) * 1e-9;
}
