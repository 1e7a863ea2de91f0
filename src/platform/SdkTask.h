#pragma once
// Completion of an asynchronous SDK call. The SDK completes it on whatever thread it works on; the
// game continues either on that thread or, through the main-thread queue, in the next frame.
#include <functional>
#include <memory>

class SdkTask {
public:
    // A pending task.
    SdkTask();
    static SdkTask Completed(bool faulted = false);

    bool IsCompleted() const;
    bool IsFaulted() const;
    // The SDK's side: marks it done and runs the continuations that wait for it. Only the first call counts.
    void Complete(bool faulted = false) const;
    // Blocks until it completes (for a component that must not die under a worker's feet).
    void Wait() const;

    // Runs fn on the thread that completes the task (at once when already complete).
    SdkTask ContinueWith(std::function<void(const SdkTask&)> fn) const;
    // Runs fn on the main thread, in a frame after the task completed.
    SdkTask ContinueWithOnMainThread(std::function<void(const SdkTask&)> fn) const;

private:
    struct State;
    explicit SdkTask(std::shared_ptr<State> state) : _state(std::move(state)) {}
    void Then(std::function<void(const SdkTask&)> fn) const;
    std::shared_ptr<State> _state;
};
