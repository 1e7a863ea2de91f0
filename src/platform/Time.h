#pragma once
// Frame time as the game sees it. The engine writes it once per frame from its clock.
#include <cstdint>

class Time {
public:
    // Seconds of scaled time this frame; inside a physics tick, the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    // 0 freezes scaled waits, tweens and physics ticks; unscaled time goes on.
    static void SetTimeScale(float scale);
    // Holds game time still whatever the time scale, for as long as any of the reasons (bits the game
    // names) is set: scaled time, waits, tweens and physics stop, TimeScale() reads 0, and the scale set
    // meanwhile comes back when the last reason goes. Unscaled time goes on.
    static void SetHold(uint32_t reason, bool on);
    static bool Held();
    static bool HeldBy(uint32_t reason);
    // Scaled seconds since start.
    static double Now();
    // Unscaled seconds since start.
    static double UnscaledNow();
    static int FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Milliseconds since start, from the clock (wraps like a 32-bit tick counter).
    static uint32_t TickCount();
    // True while the engine runs physics ticks.
    static bool InFixedStep();
};

// Where the engine reads the passing of time; tests step one by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since some fixed start.
    virtual double Seconds() = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    double Seconds() override;

private:
    int64_t _start;
};

// A clock that moves only when told: Advance(1.0 / 60) per frame in tests.
class SteppedClock : public Clock {
public:
    double Seconds() override { return _seconds; }
    void Advance(double seconds) { _seconds += seconds; }

private:
    double _seconds = 0.0;
};
