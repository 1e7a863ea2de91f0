#pragma once
// Work that the local SDKs hand to the main thread: posted from any thread, run at the start of a
// later frame by an engine system, so an SDK's events never run inside the call that caused them.
#include <functional>

class MainThreadQueue {
public:
    // Runs fn on the main thread, in a frame that starts at least delaySeconds of real time from now.
    static void Post(std::function<void()> fn, double delaySeconds = 0.0);
    // Main thread: makes sure the running engine drains the queue every frame (Post from the main thread
    // does it too).
    static void AttachToEngine();
    // Main thread: runs what is due. The engine system calls it; a test may too.
    static void Drain();
    // Forgets everything queued (a test's end).
    static void Clear();
    static bool Empty();
};
