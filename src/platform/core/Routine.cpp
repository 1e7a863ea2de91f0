/*
 * Runs coroutines that spread their work over frames. Start takes over a routine and runs it at
 * once up to its first wait; each wait records its kind, the frame and any wake time or condition
 * in the promise. ResumeTimed and ResumeEndOfFrame later look at the innermost child of each entry
 * and Step it when its wait is over. Ended entries are only marked dead, and Compact removes them
 * once no body is running, so indices hold while routines start and stop others. Nothing here
 * takes a lock, the frame lists included, so it all belongs on one thread.
 */
#include "platform/Routine.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

namespace {
// Set while the scheduler resumes end-of-frame waits, so a routine that waits for the end of the frame
// again from there waits for the next frame's end.
bool g_inEndOfFramePhase = false;

// The frame number makes every timed wait last into a later frame: one suspended in frame 10
// resumes in frame 11 at the earliest, however short it is.
void Suspend(Routine::Handle h, WaitKind kind) {
    RoutinePromise& p = h.promise();
    p.wait = kind;
    p.suspendFrame = Time::FrameCount();
}

// Frames are kept by size, in steps of FRAME_STEP bytes up to the largest kept; larger ones come and go
// through the heap.
constexpr std::size_t FRAME_STEP = 64;
constexpr std::size_t FRAME_CLASSES = 32;

struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* g_freeFrames[FRAME_CLASSES] = {};

// Rounds up to whole steps: 100 bytes give class 2, a block of 128. The largest kept class is 31,
// so frames above 1984 bytes use the heap directly.
std::size_t FrameClass(std::size_t size) {
    return (size + FRAME_STEP - 1) / FRAME_STEP;
}

void DestroyChain(Routine::Handle root) {
    // Children are owned through their parent's promise: free the innermost first.
    Routine::Handle chain[32];
    int n = 0;
    for (Routine::Handle h = root; h && n < 32; h = h.promise().child)
        chain[n++] = h;
    for (int i = n - 1; i >= 0; --i)
        chain[i].destroy();
}
} // namespace

void* RoutinePromise::operator new(std::size_t size) {
    const std::size_t k = FrameClass(size);
    if (k >= FRAME_CLASSES) return ::operator new(size);
    if (FreeFrame* frame = g_freeFrames[k]) {
        g_freeFrames[k] = frame->next;
        return frame;
    }
    return ::operator new(k* FRAME_STEP);
}

// The size must lead to the same class as in operator new, since the block is reused at that
// class's full size. Its first bytes become the list link, and kept blocks are not given back to
// the heap.
void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t k = FrameClass(size);
    if (k >= FRAME_CLASSES) {
        ::operator delete(frame);
        return;
    }
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = g_freeFrames[k];
    g_freeFrames[k] = freed;
}

Routine RoutinePromise::get_return_object() {
    return Routine(Routine::Handle::from_promise(*this));
}

// Because the exception ends here, a parent waiting for this routine carries on as if it had
// finished normally.
void RoutinePromise::unhandled_exception() {
    // The game throws nothing to the player: a routine that throws is logged and ends.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Info(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Info("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) DestroyChain(_handle);
        // Leaves the other object empty, so the chain is destroyed by one owner only.
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) DestroyChain(_handle);
}

// Links both ways: Step follows child down to run the new routine in the same step, and parent
// back up when it is done.
void Routine::Awaiter::await_suspend(Handle parent) noexcept {
    parent.promise().child = child;
    child.promise().parent = parent;
    Suspend(parent, WaitKind::Child);
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::Seconds);
    h.promise().wakeAt = Time::Now() + seconds;
}

void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::RealSeconds);
    h.promise().wakeAt = Time::UnscaledNow() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    // Outside the end-of-frame phase the frame is set back by one to pass the test in
    // ResumeEndOfFrame: asked for in frame 10, stored as 9, resumed at the end of frame 10.
    Suspend(h, WaitKind::EndOfFrame);
    // Asked for during the end-of-frame phase itself: counts as asked in this frame, so it waits a frame.
    if (!g_inEndOfFramePhase) h.promise().suspendFrame = Time::FrameCount() - 1;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, WaitKind::Until);
    h.promise().until = std::move(condition);
}

// The function is taken by value so that it lives in the coroutine's frame until the wait is over.
Routine DelayedCall(std::function<void()> fn, float seconds) {
    co_await Wait(seconds);
    if (fn) fn();
}

Routine EndOfFrameCall(std::function<void()> fn) {
    co_await EndOfFrame();
    if (fn) fn();
}

RoutineScheduler::RoutineScheduler() {
    _entries.reserve(1024);
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (Entry& e : _entries)
        if (!e.dead) Kill(e);
    _entries.clear();
}

Routine::Handle RoutineScheduler::Innermost(Routine::Handle root) {
    Routine::Handle h = root;
    while (h.promise().child)
        h = h.promise().child;
    return h;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    Entry e;
    e.id = ++_lastId;
    if (e.id == 0) e.id = ++_lastId;
    e.owner = owner;
    e.root = routine.Release();
    _entries.push_back(e);
    size_t index = _entries.size() - 1;
    // The first stretch of the body runs before Start returns, so the handle may already name an
    // ended routine.
    Step(index);
    return RoutineHandle{e.id};
}

bool RoutineScheduler::Ready(const RoutinePromise& p) const {
    const int frame = Time::FrameCount();
    if (frame <= p.suspendFrame) return false;
    switch (p.wait) {
    case WaitKind::Seconds:
        // The small tolerance keeps a wake time missed only by rounding from costing another
        // frame.
        return Time::Now() + 1e-6 >= p.wakeAt;
    case WaitKind::RealSeconds:
        return Time::UnscaledNow() + 1e-6 >= p.wakeAt;
    case WaitKind::NextFrame:
        return true;
    case WaitKind::Until:
        return !p.until || p.until();
    default:
        return false;
    }
}

bool RoutineScheduler::IsRunning(uint32_t id) const {
    for (int i = 0; i < _depth; ++i)
        if (_runningStack[i] == id) return true;
    return false;
}

// Entries are reached by index throughout, because a resumed body may start routines and make the
// vector reallocate. The loop goes on without waiting a frame when a child begins or ends, and
// stops at a real wait, at the root's end or when the routine was stopped.
bool RoutineScheduler::Step(size_t index) {
    if (_depth >= MAX_DEPTH) {
        Log::Info("routines nested too deeply; one was stopped");
        Kill(_entries[index]);
        return false;
    }
    _runningStack[_depth++] = _entries[index].id;
    Routine::Handle h = Innermost(_entries[index].root);
    bool alive = true;
    for (;;) {
        h.promise().wait = WaitKind::None;
        h.promise().until = nullptr;
        h.resume();
        if (_entries[index].dead) break; // stopped from inside its own body
        if (h.done()) {
            if (h == _entries[index].root) {
                alive = false;
                break;
            }
            Routine::Handle parent = h.promise().parent;
            // Unlinked before it is destroyed, so that a later DestroyChain from the root cannot
            // reach the freed child.
            parent.promise().child = {};
            h.destroy();
            h = parent;
            continue;
        }
        if (h.promise().wait == WaitKind::Child) {
            h = h.promise().child;
            continue;
        }
        break;
    }
    --_depth;
    Entry& e = _entries[index];
    if (e.dead || !alive) {
        if (e.root) DestroyChain(e.root);
        e.root = {};
        e.dead = true;
        _needsCompact = true;
        return false;
    }
    return true;
}

void RoutineScheduler::Kill(Entry& e) {
    e.dead = true;
    _needsCompact = true;
    // A routine whose body is on the call stack now is freed by Step once its body returns control.
    if (IsRunning(e.id)) return;
    if (e.root) {
        DestroyChain(e.root);
        e.root = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (Entry& e : _entries)
        if (e.id == handle.id && !e.dead) {
            Kill(e);
            return;
        }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (Entry& e : _entries)
        if (e.owner == owner && !e.dead) Stop(RoutineHandle{e.id});
}

void RoutineScheduler::ResumeTimed() {
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].dead) continue;
        RoutinePromise& p = Innermost(_entries[i].root).promise();
        if (p.wait == WaitKind::EndOfFrame || p.wait == WaitKind::None) continue;
        if (Ready(p)) Step(i);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    g_inEndOfFramePhase = true;
    const int frame = Time::FrameCount();
    // Routines started during this phase lie beyond count; an end-of-frame wait of theirs belongs
    // to the next frame.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].dead) continue;
        RoutinePromise& p = Innermost(_entries[i].root).promise();
        if (p.wait == WaitKind::EndOfFrame && p.suspendFrame < frame) Step(i);
    }
    g_inEndOfFramePhase = false;
    Compact();
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::Compact() {
    // With a body still on the stack, erasing would shift the indices that Step and the resume
    // loops hold, so the removal waits for a later call.
    if (!_needsCompact || _depth != 0) return;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.dead; }),
                   _entries.end());
    _needsCompact = false;
}
