#pragma once
// Behaviour attached to a GameObject. The engine calls the virtual hooks; game classes override them.
#include "platform/Math.h"
#include "platform/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>

class GameObject;
class Scene;

// A new contact reported to both objects' components.
struct Collision {
    GameObject* other = nullptr;
    int layer = 0;        // the other object's layer
    std::string_view tag; // the other object's tag
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
};

class Component {
public:
    virtual ~Component();

    GameObject& Object() const { return *_object; }
    bool Enabled() const { return _enabled; }
    // Disabling stops the ticks and calls OnDisable; routines keep running.
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls fn after seconds of game time, unless this component's object is gone or inactive first.
    RoutineHandle Invoke(std::function<void()> fn, float seconds);

protected:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class PhysicsScene; // delivers collision and tap callbacks

    // When the component is created (for a template: after the whole copy is built).
    virtual void Awake() {}
    // Each time it becomes enabled and active.
    virtual void OnEnable() {}
    // Before its first frame tick (the frame after it was created).
    virtual void Start() {}
    // Every frame. (Component's own three ticks do nothing but tell the engine to stop calling them.)
    virtual void Update();
    // Every frame, after routines have resumed.
    virtual void LateUpdate();
    // Every fixed physics step.
    virtual void FixedUpdate();
    // A new contact of this object's collider with another collider.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    // The pointer went down on this object's collider.
    virtual void OnTapped() {}
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnDisable() {}
    // Just before the component and its object are removed.
    virtual void OnDestroy() {}

private:
    static constexpr uint8_t FIXED_TICK = 1;
    static constexpr uint8_t FRAME_TICK = 2;
    static constexpr uint8_t LATE_TICK = 4;
    // Counts every change of an object's or component's active state, so the engine knows when a
    // component waiting to start may have become active.
    static inline uint64_t s_activationChanges = 0;

    GameObject* _object = nullptr;
    uint64_t _order = 0;     // place in creation order (registration with the engine)
    uint8_t _emptyTicks = 0; // the tick passes whose hook is the empty default
    uint8_t _parked = 0;     // the tick passes that left it out until it may tick again
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not
    bool _destroyed = false;
    bool _objectActive = true; // its object's ActiveInHierarchy, kept here for the tick passes
};
