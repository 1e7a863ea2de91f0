/*
 * A one-shot completion signal that threads can wait for or attach callbacks to. Copies of a task
 * share one State, so completing one copy completes them all. Complete runs the callbacks stored
 * by Then on the completing thread, and both ContinueWith variants build on Then to return a
 * second task that completes after the callback returns.
 */
#include "platform/SdkTask.h"

#include "platform/local/MainThreadQueue.h"

#include <condition_variable>
#include <mutex>
#include <vector>

struct SdkTask::State {
    std::mutex mutex;
    std::condition_variable done;
    bool completed = false;
    bool faulted = false;
    // Continuations get the task handed in rather than holding it: a task that never completes would
    // otherwise keep itself alive through its own list.
    std::vector<std::function<void(const SdkTask&)>> continuations;
};

SdkTask::SdkTask() : _state(std::make_shared<State>()) {}

SdkTask SdkTask::Completed(bool faulted) {
    SdkTask task;
    task.Complete(faulted);
    return task;
}

bool SdkTask::IsCompleted() const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->completed;
}

bool SdkTask::IsFaulted() const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->faulted;
}

void SdkTask::Complete(bool faulted) const {
    std::vector<std::function<void(const SdkTask&)>> toRun;
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        // The first completion wins: a later call neither changes the fault flag nor runs
        // callbacks again.
        if (_state->completed) return;
        _state->completed = true;
        _state->faulted = faulted;
        // Taken out under the lock but run after its release, since a callback that uses this task
        // would otherwise deadlock on the mutex.
        toRun.swap(_state->continuations);
    }
    _state->done.notify_all();
    for (auto& fn : toRun)
        fn(*this);
}

void SdkTask::Wait() const {
    std::unique_lock<std::mutex> lock(_state->mutex);
    _state->done.wait(lock, [this] { return _state->completed; });
}

void SdkTask::Then(std::function<void(const SdkTask&)> fn) const {
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        if (!_state->completed) {
            _state->continuations.push_back(std::move(fn));
            return;
        }
    }
    // Already completed: the callback runs right here, on the caller's thread, before Then
    // returns.
    fn(*this);
}

// The returned task completes unfaulted even when this one faulted, so the callback must check the
// task it is handed.
SdkTask SdkTask::ContinueWith(std::function<void(const SdkTask&)> fn) const {
    SdkTask next;
    Then([next, fn = std::move(fn)](const SdkTask& self) {
        fn(self);
        next.Complete();
    });
    return next;
}

SdkTask SdkTask::ContinueWithOnMainThread(std::function<void(const SdkTask&)> fn) const {
    SdkTask next;
    Then([next, fn = std::move(fn)](const SdkTask& self) {
        MainThreadQueue::Post([self, next, fn] {
            fn(self);
            next.Complete();
        });
    });
    return next;
}
