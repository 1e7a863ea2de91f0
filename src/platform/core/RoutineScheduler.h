#pragma once
// Runs the staged routines of every component. Owned by the Engine.
#include "platform/Routine.h"

#include <vector>

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    // Resumes every routine whose wait (time, next frame, condition) is over.
    void ResumeTimed();
    // Resumes the routines that wait for the end of the frame.
    void ResumeEndOfFrame();
    int RunningCount() const;
    void Clear();

private:
    struct Entry {
        uint32_t id = 0;
        Component* owner = nullptr;
        Routine::Handle root;
        bool dead = false;
    };
    static Routine::Handle Innermost(Routine::Handle root);
    bool Ready(const RoutinePromise& p) const;
    // Runs the routine until it waits again or ends; false when it ended.
    bool Step(size_t index);
    void Kill(Entry& e);
    void Compact();

    std::vector<Entry> _entries;
    uint32_t _lastId = 0;
    static constexpr int MAX_DEPTH = 32;
    bool IsRunning(uint32_t id) const;
    uint32_t _runningStack[MAX_DEPTH] = {};
    int _depth = 0;
    bool _needsCompact = false;
};
