/*
 * Runs the game frame by frame: time, starts, physics steps, updates, tweens, destroys and
 * rendering, in the fixed order of RunFrame. RegisterComponent queues a new component,
 * StartPending adds it to the three tick lists and starts it once it is active, and RunPass calls
 * one hook down one list. A component that cannot tick is parked, which takes it off the list
 * until Unpark puts it in line to return. Registration order decides who ticks first.
 */
#include "platform/Engine.h"

#include "platform/Tween.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TimeState.h"

#include <algorithm>

namespace {
Engine* g_engine = nullptr;
// A long stall (loading, a breakpoint) counts as a third of a second at most.
constexpr double MAX_FRAME_DELTA = 1.0 / 3.0;
} // namespace

Engine::Engine(Clock& clock) : _clock(clock) {
    // Set first, so whatever is constructed below can already reach the engine through Get.
    g_engine = this;
    TimeState::Reset();
    _routines = std::make_unique<RoutineScheduler>();
    _tweens = std::make_unique<TweenManager>();
    _scene = std::make_unique<Scene>(*this);
    _components.reserve(4096);
    // Each pass is known by its hook bit, which is tested against a component's _parked and
    // _emptyTicks.
    _fixedTicks.hook = Component::FIXED_TICK;
    _frameTicks.hook = Component::FRAME_TICK;
    _lateTicks.hook = Component::LATE_TICK;
    for (TickPass* pass : {&_fixedTicks, &_frameTicks, &_lateTicks}) {
        pass->ticking.reserve(4096);
        pass->next.reserve(4096);
        pass->joining.reserve(1024);
        pass->rejoin.reserve(1024);
    }
    _newComponents.reserve(1024);
    _startQueue.reserve(1024);
    _lastClock = _clock.Seconds();
    TimeState::Get().clockSeconds = _lastClock;
}

Engine::~Engine() {
    // The objects go first, while the routines, the tweens and the global pointer are still there
    // for their teardown.
    _scene->DestroyAllNow();
    _routines->Clear();
    _tweens->KillAll();
    _scene.reset();
    if (g_engine == this) g_engine = nullptr;
}

// Get does not check the pointer, so code that may run without an engine asks Exists first.
Engine& Engine::Get() { return *g_engine; }
bool Engine::Exists() { return g_engine != nullptr; }

// Systems are called in the order they were added. The engine does not own them, so one must be
// removed before it is deleted.
void Engine::AddSystem(EngineSystem* system) { _systems.push_back(system); }

void Engine::RemoveSystem(EngineSystem* system) {
    _systems.erase(std::remove(_systems.begin(), _systems.end(), system), _systems.end());
}

void Engine::ReplaceSystem(EngineSystem* system, EngineSystem* replacement) {
    // The replacement takes over the same place in the calling order.
    std::replace(_systems.begin(), _systems.end(), system, replacement);
}

void Engine::RegisterComponent(Component* c) {
    // The number grows with each registration and is what Earlier sorts by.
    c->_order = ++_registered;
    _newComponents.push_back(c);
    _startQueue.push_back(c);
}

void Engine::NotifyObjectDestroyed(GameObject& o) {
    for (EngineSystem* s : _systems) s->ObjectDestroyed(o);
}

void Engine::NotifyComponentDestroyed(Component& c) {
    for (EngineSystem* s : _systems) s->ComponentDestroyed(c);
}

// Has to run while destroyed components can still be read, and between passes: joining is empty
// then, and next is cleared before its next use.
void Engine::CompactComponents() {
    auto gone = [](Component* c) { return c->_destroyed; };
    _components.erase(std::remove_if(_components.begin(), _components.end(), gone), _components.end());
    for (TickPass* pass : {&_fixedTicks, &_frameTicks, &_lateTicks})
        for (std::vector<Component*>* list : {&pass->ticking, &pass->rejoin})
            list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    _newComponents.erase(std::remove_if(_newComponents.begin(), _newComponents.end(), gone), _newComponents.end());
    _startQueue.erase(std::remove_if(_startQueue.begin(), _startQueue.end(), gone), _startQueue.end());
}

void Engine::UpdateTime() {
    TimeState& t = TimeState::Get();
    const double now = _clock.Seconds();
    // A clock that steps back gives zero. Time above the limit is lost, not made up: a stall of 2
    // s moves the game on by a third of a second.
    double delta = std::clamp(now - _lastClock, 0.0, MAX_FRAME_DELTA);
    _lastClock = now;
    t.clockSeconds = now;
    t.frameCount++;
    t.unscaledDeltaTime = static_cast<float>(delta);
    const double scale = t.EffectiveScale();
    t.deltaTime = static_cast<float>(delta * scale);
    t.unscaledNow += delta;
    t.now += delta * scale;
}

void Engine::StartPending() {
    // New components carry higher numbers than those already listed, so appending keeps the tick
    // lists sorted, as RunPass needs. They join before they have started; RunPass parks the ones
    // still waiting.
    _components.insert(_components.end(), _newComponents.begin(), _newComponents.end());
    for (TickPass* pass : {&_fixedTicks, &_frameTicks, &_lateTicks})
        pass->ticking.insert(pass->ticking.end(), _newComponents.begin(), _newComponents.end());
    _newComponents.clear();
    // Components wait here while inactive; unless something was activated or created since the last
    // pass, none of them can start.
    if (_startQueue.size() == _startQueueWaiting && Component::s_activationChanges == _activationsAtStart)
        return;
    // Noted before the loop, so an activation made by a Start below causes another look next
    // frame.
    _activationsAtStart = Component::s_activationChanges;
    // Start may create components: they go to _newComponents and start next frame.
    size_t kept = 0;
    const size_t count = _startQueue.size();
    for (size_t i = 0; i < count; ++i) {
        // Read by index, because a Start that creates components may make the queue reallocate.
        Component* c = _startQueue[i];
        if (c->_destroyed) continue;
        if (!c->IsActiveAndEnabled()) {
            _startQueue[kept++] = c;
            continue;
        }
        c->_started = true;
        // Brings the component back to the passes it was parked from while waiting, in time for
        // this frame.
        Unpark(c);
        c->Start();
    }
    // Entries added during the loop (new components) stay queued behind the kept ones.
    std::move(_startQueue.begin() + static_cast<long>(count), _startQueue.end(),
              _startQueue.begin() + static_cast<long>(kept));
    // With 5 entries, 2 kept and 1 added meanwhile, the size becomes 2 + (6 - 5) = 3. That differs
    // from the 2 noted as waiting, so the next frame looks through the queue again.
    _startQueue.resize(kept + (_startQueue.size() - count));
    _startQueueWaiting = kept;
}

// Goes through the full list and leaves parking alone, so a parked component is reached here as
// soon as it is live again.
template <class F> void Engine::ForEachLive(F&& f) {
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_started && c->IsActiveAndEnabled()) f(c);
    }
}

void Engine::Unpark(Component* c) {
    // The bits name the passes that dropped the component; a pass that still lists it must not get
    // it twice.
    if (!c->_parked) return;
    for (TickPass* pass : {&_fixedTicks, &_frameTicks, &_lateTicks})
        if (c->_parked & pass->hook) pass->rejoin.push_back(c);
    c->_parked = 0;
}

bool Engine::Earlier(const Component* a, const Component* b) {
    return a->_order < b->_order;
}

template <class F> void Engine::RunPass(TickPass& pass, F&& f) {
    // Hooks may create components (they join next frame) or destroy them (later, at the flush), never
    // change the lists being read. A component a hook brings back from parking ticks in this same pass
    // when it comes after the one running, as it would have had it never left.
    pass.joining.swap(pass.rejoin);
    pass.rejoin.clear();
    // Components return in the order they were unparked, while the merge below needs both lists in
    // registration order.
    std::sort(pass.joining.begin(), pass.joining.end(), Earlier);
    pass.next.clear();
    const std::vector<Component*>& ticking = pass.ticking;
    const size_t count = ticking.size();
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        Component* c;
        // Takes the earlier head of the two lists: ticking 1, 4, 6 and joining 3 run as 1, 3, 4,
        // 6.
        if (j < pass.joining.size() && (i == count || Earlier(pass.joining[j], ticking[i])))
            c = pass.joining[j++];
        else if (i < count)
            c = ticking[i++];
        else
            break;
        // Leaves the list without a parked bit, so Unpark will not bring it back to this pass.
        if (c->_emptyTicks & pass.hook) continue;
        if (!c->_started || !c->_enabled || c->_destroyed || !c->_objectActive) {
            c->_parked |= pass.hook;
            continue;
        }
        // Listed before its hook runs, so a component that disables itself stays for now and is
        // parked on the next pass.
        pass.next.push_back(c);
        f(c);
        if (!pass.rejoin.empty()) JoinDuringPass(pass, c, j);
    }
    // The survivors become the list, and the old one is kept as storage for the next pass.
    pass.ticking.swap(pass.next);
    pass.joining.clear();
}

void Engine::JoinDuringPass(TickPass& pass, const Component* running, size_t unread) {
    // Those after the running one join the rest of this pass in order; the others wait for the next.
    size_t kept = 0;
    for (Component* c : pass.rejoin) {
        // With number 5 running, 8 is placed among the unread entries and still ticks in this
        // pass, while 3 has missed its turn.
        if (Earlier(running, c)) {
            const auto from = pass.joining.begin() + static_cast<long>(unread);
            pass.joining.insert(std::upper_bound(from, pass.joining.end(), c, Earlier), c);
        } else
            pass.rejoin[kept++] = c;
    }
    pass.rejoin.resize(kept);
}

void Engine::RunPhysics() {
    TimeState& t = TimeState::Get();
    _physicsAccumulator += t.deltaTime;
    int steps = 0;
    // The small allowance counts a step that rounding left a hair short. With a step of 0.02, a
    // frame of 0.05 runs two steps and carries 0.01 over.
    while (_physicsAccumulator + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0f) {
        // At the limit the backlog is dropped, or slow steps would call for still more steps in
        // the next frame.
        if (steps == _maxSteps) {
            _physicsAccumulator = 0.0;
            break;
        }
        t.inFixedStep = true;
        RunPass(_fixedTicks, [](Component* c) { c->FixedUpdate(); });
        for (EngineSystem* s : _systems) s->PhysicsStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        _physicsAccumulator -= t.fixedDeltaTime;
        ++steps;
    }
}

// The order is a contract: hooks see this frame's time, systems get LateFrame after the tweens
// have moved, and destroys are flushed after the last hook and before anything is prepared for
// drawing.
void Engine::RunFrame() {
    UpdateTime();
    for (EngineSystem* s : _systems) s->BeginFrame();
    StartPending();
    RunPhysics();
    RunPass(_frameTicks, [](Component* c) { c->Update(); });
    for (EngineSystem* s : _systems) s->AfterUpdate();
    _routines->ResumeTimed();
    RunPass(_lateTicks, [](Component* c) { c->LateUpdate(); });
    const TimeState& t = TimeState::Get();
    _tweens->Update(t.deltaTime, t.unscaledDeltaTime);
    for (EngineSystem* s : _systems) s->LateFrame();
    _routines->ResumeEndOfFrame();
    _scene->RunDelayedDestroys();
    _scene->FlushDestroys();
    for (EngineSystem* s : _systems) s->PrepareRender();
    for (EngineSystem* s : _systems) s->Render();
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachLive([focused](Component* c) { c->OnApplicationFocus(focused); });
}
