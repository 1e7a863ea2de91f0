#pragma once
// The engine: owns the scene, runs one frame per call, and drives the systems that the backends add
// (input, physics, audio, rendering).
//
// One frame: input, physics ticks (fixed 0.02 s steps from scaled time), frame ticks, routines,
// late ticks, tweens, end-of-frame waits, deferred destroys, render.
#include "platform/Scene.h"
#include "platform/Time.h"

#include <memory>
#include <vector>

class RoutineScheduler;
class TweenManager;

// A backend service hooked into the frame. Every hook is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Start of the frame: read input; the physics system then sends the tapped callbacks.
    virtual void BeginFrame() {}
    // One physics step of dt seconds, after the components' FixedUpdate.
    virtual void PhysicsStep(float dt) { (void)dt; }
    // After the frame ticks and before the routines.
    virtual void AfterUpdate() {}
    // After tweens, before end-of-frame waits (sound sources advance here).
    virtual void LateFrame() {}
    // The picture of the frame.
    virtual void Render() {}
    // An object is about to be freed.
    virtual void ObjectDestroyed(GameObject& object) { (void)object; }
    // A component is about to be freed.
    virtual void ComponentDestroyed(Component& component) { (void)component; }
};

class Engine {
public:
    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    Scene& GetScene() { return *_scene; }
    RoutineScheduler& Routines() { return *_routines; }
    TweenManager& Tweens() { return *_tweens; }
    Clock& GetClock() { return _clock; }

    // Systems run in the order they were added. The engine does not own them.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    template <class T> T* FindSystem() const;

    // Runs one whole frame.
    void RunFrame();
    // Physics ticks per frame at most, so a long stall does not spiral.
    void SetMaxPhysicsStepsPerFrame(int steps) { _maxSteps = steps; }
    // The app gained or lost focus: tells every active component.
    void SendApplicationFocus(bool focused);
    // Asks the main loop to stop after this frame.
    void Quit() { _quit = true; }
    bool QuitRequested() const { return _quit; }

private:
    friend class Scene;
    void UpdateTime();
    void StartPending();
    void RunPhysics();
    template <class F> void ForEachLive(F&& f);
    // Ticks one pass's list, dropping the components whose hook turned out to be the empty default.
    template <class F> void ForEachTicking(std::vector<Component*>& list, uint8_t pass, F&& f);
    void RegisterComponent(Component* c);
    void CompactComponents();
    void NotifyObjectDestroyed(GameObject& o);
    void NotifyComponentDestroyed(Component& c);

    Clock& _clock;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TweenManager> _tweens;
    std::vector<EngineSystem*> _systems;
    std::vector<Component*> _components;    // every live component, ticked in creation order
    std::vector<Component*> _newComponents; // created this frame; they join next frame
    std::vector<Component*> _startQueue;    // joined, not yet started (waiting to be active)
    // The components each tick pass calls, in creation order: all of them at first, less those whose
    // hook is Component's own empty one (it says so when first called).
    std::vector<Component*> _fixedTicks;
    std::vector<Component*> _frameTicks;
    std::vector<Component*> _lateTicks;
    size_t _startQueueWaiting = 0;      // entries the last start pass found still inactive
    uint64_t _activationsAtStart = ~0u; // the activation count that pass saw
    double _lastClock = 0.0;
    double _physicsAccumulator = 0.0;
    int _maxSteps = 17; // a third of a second of physics, the longest frame the clock reports
    bool _quit = false;
    bool _componentsDirty = false;
};

template <class T> T* Engine::FindSystem() const {
    for (EngineSystem* s : _systems)
        if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
}
