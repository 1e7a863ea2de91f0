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
    // Before any system draws: what a drawing pass must know of the others' (the UI's mesh, which may
    // hide the whole world).
    virtual void PrepareRender() {}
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
    // Puts `replacement` where `system` runs (nothing when `system` is not there).
    void ReplaceSystem(EngineSystem* system, EngineSystem* replacement);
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
    friend class Component;
    friend class GameObject;
    void UpdateTime();
    void StartPending();
    void RunPhysics();
    template <class F> void ForEachLive(F&& f);
    // The components one tick pass calls, in creation order. A component leaves for good once its hook
    // turns out to be Component's empty default (it says so when first called), and is parked while it
    // cannot tick (not started, switched off, on an inactive object), so that a crowd's hidden parts and
    // pooled effects cost the pass nothing; starting or switching on brings it back in its place.
    struct TickPass {
        uint8_t hook = 0;
        std::vector<Component*> ticking;
        std::vector<Component*> next;    // what the running pass keeps, becomes ticking at its end
        std::vector<Component*> joining; // back from parking, merged in by the running pass, in order
        std::vector<Component*> rejoin;  // back from parking since the pass last looked
    };
    // Calls f on every component of the pass that can tick.
    template <class F> void RunPass(TickPass& pass, F&& f);
    void JoinDuringPass(TickPass& pass, const Component* running, size_t unread);
    static bool Earlier(const Component* a, const Component* b);
    // A component that was parked may tick again.
    void Unpark(Component* c);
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
    TickPass _fixedTicks;
    TickPass _frameTicks;
    TickPass _lateTicks;
    uint64_t _registered = 0; // components registered so far: the next one's place in creation order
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
