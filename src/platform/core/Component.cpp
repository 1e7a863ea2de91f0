/*
 * Keeps a component's enabled state in step with its OnEnable and OnDisable hooks and with the
 * engine's tick lists, and passes its routines to the engine's scheduler under its own name.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/core/RoutineScheduler.h"

Component::~Component() = default;

void Component::Update() {
    // Reaching a base hook marks it as empty, and the engine's passes then drop the component from
    // that list. An override that called the base version would stop ticking too.
    _emptyTicks |= FRAME_TICK;
}
void Component::LateUpdate() {
    _emptyTicks |= LATE_TICK;
}
void Component::FixedUpdate() {
    _emptyTicks |= FIXED_TICK;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // StartPending compares this counter to know whether waiting components need another look.
    ++s_activationChanges;
    if (enabled && _parked && Engine::Exists()) Engine::Get().Unpark(this);
    if (!_awoken || _destroyed || !_object->ActiveInHierarchy()) return;
    if (enabled && !_enabledCalled) {
        // Set before the hook runs, so a nested SetEnabled sees the new state and the calls stay
        // paired.
        _enabledCalled = true;
        OnEnable();
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return _enabled && !_destroyed && _object->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // An inactive or dying object runs no routines.
    if (_destroyed || _object->IsDestroyed() || !_object->ActiveInHierarchy()) return {};
    return Engine::Get().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine::Exists()) Engine::Get().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine::Exists()) Engine::Get().Routines().StopAll(this);
}

RoutineHandle Component::Invoke(std::function<void()> fn, float seconds) {
    return StartRoutine(DelayedCall(std::move(fn), seconds));
}
