#pragma once
// Staged routines: C++20 coroutines run by the engine and owned by a component.
//   Routine Blink() { co_await Wait(0.5f); ...; co_await EndOfFrame(); }
//   StartRoutine(Blink());
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif

class Routine;

// What the innermost running routine waits for.
enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    double wakeAt = 0.0;  // for Seconds (scaled) and RealSeconds (unscaled)
    int suspendFrame = 0; // a wait never ends in the frame it began
    std::function<bool()> until;
    coro::coroutine_handle<RoutinePromise> child;
    coro::coroutine_handle<RoutinePromise> parent;

    // A routine's frame comes from a free list of frames of its size, so routines started in play take
    // nothing from the heap once one of that size has ended before (main thread only, as routines are).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object();
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = coro::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine to its new owner (the scheduler or an awaiting parent).
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it to its end as a step of the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    Handle _handle;
};

// Waits this many seconds of scaled game time (time scale 0 holds it).
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits seconds of unscaled time.
struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after this frame's ticks, tweens and routines, before deferred destroys.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase where the condition holds (checked from the next frame on).
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Handle of a started routine, for StopRoutine. Id 0 is "none".
struct RoutineHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A routine that waits seconds of game time and then calls fn once.
Routine DelayedCall(std::function<void()> fn, float seconds);
// A routine that waits for the end of this frame and then calls fn once.
Routine EndOfFrameCall(std::function<void()> fn);
