/*
 * Plays clips as named states on the object and its children, with one optional blend between two
 * states. AddState resolves each track to a node once, so posing needs no lookup by path. Each
 * frame Advance moves the clocks, fires the events passed, moves the blend on and then writes the
 * pose. Event handlers may call Play or CrossFade in the middle of this; both raise _changes, and
 * the code that fired the event compares it to notice that its state is no longer current.
 */
#include "platform/Animator.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace {
// A frame that spans many loops of a very short clip fires its events this often at most.
constexpr int MAX_LOOPS_PER_FRAME = 8;

Vec4 Read(const GameObject& node, AnimChannel channel) {
    switch (channel) {
    case AnimChannel::Position:
        return Vec4(node.LocalPosition(), 0.0f);
    case AnimChannel::Rotation: {
        const Quat& q = node.LocalRotation();
        return Vec4(q.x, q.y, q.z, q.w);
    }
    case AnimChannel::Scale:
        return Vec4(node.LocalScale(), 0.0f);
    }
    return Vec4(0.0f);
}

void Write(GameObject& node, AnimChannel channel, const Vec4& v) {
    switch (channel) {
    case AnimChannel::Position:
        node.SetLocalPosition(Vec3(v));
        break;
    case AnimChannel::Rotation:
        node.SetLocalRotation(glm::normalize(Quat(v.w, v.x, v.y, v.z)));
        break;
    case AnimChannel::Scale:
        node.SetLocalScale(Vec3(v));
        break;
    }
}

// Turns a state's clock, which keeps growing past the clip's end, into a fraction of the clip. At
// 5 s a 2 s clip gives 0.5 when looping and holds at 1 when not; a negative time gives 0 in both
// cases.
float PlaceInClip(const AnimationClip& clip, float seconds) {
    const float length = clip.Length();
    if (!clip.Looping()) return std::clamp(seconds / length, 0.0f, 1.0f);
    const float wrapped = std::fmod(std::max(0.0f, seconds), length);
    return wrapped / length;
}
} // namespace

void Animator::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                        float stateSpeed) {
    if (!clip) {
        Log::Info("Animator on " + Object().name + ": state " + name + " has no clip; left out");
        return;
    }
    State state{name, std::move(clip), stateSpeed, {}};
    for (const AnimationClip::Track& track : state.clip->Tracks()) {
        // A track whose node is missing still gets a slot, with a null node and binding -1,
        // because slots are matched to the clip's tracks by index.
        const int b = BindingFor(track.node, track.channel);
        state.bindings.push_back({b >= 0 ? _bindings[b].node : nullptr, b, track.channel});
    }
    std::vector<Slot>& slots = state.bindings;
    // Marks the first of three neighbouring slots that hold position, rotation and scale of one
    // node, in that order, so WriteSampled can set them together. The test is i + 2 < size because
    // size - 2 would wrap round for a short list.
    for (size_t i = 0; i + 2 < slots.size(); ++i)
        slots[i].wholeTransform = slots[i].node && slots[i + 1].node == slots[i].node &&
                                  slots[i + 2].node == slots[i].node &&
                                  slots[i].channel == AnimChannel::Position &&
                                  slots[i + 1].channel == AnimChannel::Rotation &&
                                  slots[i + 2].channel == AnimChannel::Scale;
    _states.push_back(std::move(state));
    // The first state added starts by itself, without a call to Play.
    if (_state < 0) {
        _state = 0;
        _time = 0.0f;
        _fresh = true;
    }
}

// States that animate the same channel of a node share one binding. An empty path means the
// animator's own object. The rest value is read when the binding is first made, so states should
// be added while the node still stands in its rest pose.
int Animator::BindingFor(const std::string& path, AnimChannel channel) {
    GameObject* node = path.empty() ? &Object() : Object().FindChild(path);
    if (!node) {
        Log::Info("Animator on " + Object().name + ": no node " + path + " to animate");
        return -1;
    }
    for (size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i].node == node && _bindings[i].channel == channel) return static_cast<int>(i);
    const Vec4 rest = Read(*node, channel);
    _bindings.push_back({node, channel, rest, rest, rest, false});
    return static_cast<int>(_bindings.size() - 1);
}

bool Animator::HasState(std::string_view name) const {
    return FindState(name) >= 0;
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Switches at once and drops a running blend; an unknown name leaves the current state playing.
// The start is a fraction of the clip: 0.25 of a 2 s clip sets the clock to 0.5 s.
void Animator::Play(std::string_view name, float normalisedTime) {
    const int index = FindState(name);
    if (index < 0) {
        Log::Info("Animator on " + Object().name + ": no state " + std::string(name));
        return;
    }
    _state = index;
    _time = normalisedTime * _states[index].clip->Length();
    _fromState = -1;
    _fresh = true;
    ++_changes;
}

// The fraction is of the target clip's length: 0.25 into a 2 s clip blends for 0.5 s. Without a
// positive length or a state to leave, it becomes a plain Play, so _fadeLength is above zero
// whenever a blend runs.
void Animator::CrossFade(std::string_view name, float transitionFraction) {
    const int index = FindState(name);
    if (index < 0) {
        Log::Info("Animator on " + Object().name + ": no state " + std::string(name));
        return;
    }
    const float length = transitionFraction * _states[index].clip->Length();
    if (!(length > 0.0f) || _state < 0) {
        Play(name);
        return;
    }
    // A blend already running is cut short: its target becomes the pose we leave.
    _fromState = _state;
    _fromTime = _time;
    _state = index;
    _time = 0.0f;
    _fade = 0.0f;
    _fadeLength = length;
    _fresh = true;
    ++_changes;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return _state >= 0 ? _states[_state].name : none;
}

// Not wrapped for looping clips: 5 s into a 2 s clip returns 2.5, so the whole part counts
// finished loops.
float Animator::NormalizedTime() const {
    return _state >= 0 ? _time / _states[_state].clip->Length() : 0.0f;
}

float Animator::CurrentClipLength() const {
    return _state >= 0 ? _states[_state].clip->Length() : 0.0f;
}

void Animator::AddEventListener(const std::string& eventName, std::function<void()> fn) {
    _listeners.push_back({eventName, std::move(fn)});
}

void Animator::Update() {
    Advance(Time::DeltaTime());
}

void Animator::Advance(float dt) {
    if (_state < 0) return;
    const float step = dt * speed;
    const uint32_t changes = _changes;
    // The state being left keeps playing during the blend, and its events still fire.
    if (_fromState >= 0) {
        const float before = _fromTime;
        _fromTime += step * _states[_fromState].speed;
        FireEvents(_fromState, before, _fromTime);
    }
    // If a handler of the outgoing state changed state, _state and _time already belong to the new
    // one, which then takes its first step next frame.
    if (changes == _changes) {
        // FireEvents leaves out the start of its interval, so a fresh state begins just below
        // zero; otherwise an event at 0 s would be missed.
        const float before = _fresh ? -1e-6f : _time;
        _fresh = false;
        _time += step * _states[_state].speed;
        FireEvents(_state, before, _time);
    }
    // A blend begun by a handler this frame must keep its zero _fade. The fade moves with the
    // animator's speed but not with the states' own speeds.
    if (changes == _changes && _fromState >= 0) {
        _fade += step;
        if (_fade >= _fadeLength) _fromState = -1;
    }
    // Posing comes last, so a state chosen by an event handler already shows in this frame.
    ApplyPose();
}

// Fires the events after from, up to and including to. Leaving out from means an event on the
// border of two frames fires once. Paused or backward steps fire nothing.
void Animator::FireEvents(int stateIndex, float from, float to) {
    // Most clips have no events: a crowd's frame need not hold a reference to each one.
    if (!(to > from) || _states[stateIndex].clip->Events().empty()) return;
    // A handler may add states and so move the elements of _states; this copy keeps the clip and
    // the event being dispatched alive.
    const std::shared_ptr<const AnimationClip> clip = _states[stateIndex].clip;
    const uint32_t changes = _changes;
    const float length = clip->Length();
    for (const AnimationEvent& e : clip->Events()) {
        if (!clip->Looping()) {
            if (from < e.time && e.time <= to) Dispatch(e);
        } else {
            // Every loop passes the event once: the k-th time is at e.time + k * length.
            float k = std::ceil((from - e.time) / length);
            // An event exactly at from already fired last frame. With length 2, an event at 0.5
            // and a step from 2.5 to 4.6, k starts at 1 (2.5), moves to 2 and fires for 4.5.
            if (e.time + k * length <= from) k += 1.0f;
            for (int n = 0; n < MAX_LOOPS_PER_FRAME && e.time + k * length <= to; ++n, k += 1.0f) {
                Dispatch(e);
                if (changes != _changes) return;
            }
        }
        if (changes != _changes) return; // a handler changed state: the old clip's events stop here
    }
}

// Order is the event's own callback, then listeners of that name, then receiver components on this
// object. An event without a name reaches only its callback. The sizes are read again on each
// pass, so a matching listener added by a handler is called too.
void Animator::Dispatch(const AnimationEvent& e) {
    if (e.callback) e.callback();
    if (e.name.empty()) return;
    for (size_t i = 0; i < _listeners.size(); ++i)
        if (_listeners[i].name == e.name) _listeners[i].fn();
    const auto& components = Object().Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(components[i].get()))
            receiver->OnAnimationEvent(e.name);
}

// Stores samples in the bindings instead of the nodes, on the to side when into is true and on the
// from side otherwise. The used flag tells ApplyPose which bindings the blend touches.
void Animator::SampleInto(int stateIndex, float seconds, bool into) {
    const State& state = _states[stateIndex];
    const float t = PlaceInClip(*state.clip, seconds);
    const auto& tracks = state.clip->Tracks();
    for (size_t i = 0; i < tracks.size() && i < state.bindings.size(); ++i) {
        const int b = state.bindings[i].binding;
        if (b < 0 || !_bindings[b].node) continue;
        (into ? _bindings[b].to : _bindings[b].from) = AnimationClip::Sample(tracks[i], t);
        _bindings[b].used = true;
    }
}

// Out of a blend each track's sample goes straight to its node: the same values the staged path writes,
// without walking every binding's rest and blend values (a crowd poses hundreds of units a frame).
void Animator::WriteSampled(int stateIndex, float seconds) {
    const State& state = _states[stateIndex];
    const float t = PlaceInClip(*state.clip, seconds);
    const auto& tracks = state.clip->Tracks();
    const size_t n = std::min(tracks.size(), state.bindings.size());
    for (size_t i = 0; i < n; ++i) {
        const Slot& slot = state.bindings[i];
        if (slot.wholeTransform && i + 2 < n && slot.node) {
            // A node's three channels at once: one change of its transform instead of three.
            const Vec4 p = AnimationClip::Sample(tracks[i], t);
            const Vec4 r = AnimationClip::Sample(tracks[i + 1], t);
            const Vec4 s = AnimationClip::Sample(tracks[i + 2], t);
            slot.node->SetLocalTransform(Vec3(p), glm::normalize(Quat(r.w, r.x, r.y, r.z)), Vec3(s));
            // Together with the loop's own step this passes the rotation and scale slots just
            // written.
            i += 2;
        } else if (slot.node) {
            Write(*slot.node, slot.channel, AnimationClip::Sample(tracks[i], t));
        }
    }
}

void Animator::ApplyPose() {
    if (_state < 0) return;
    if (_fromState < 0) {
        WriteSampled(_state, _time);
        return;
    }
    // In a blend, a node that one of the two states does not animate stands at its rest on that side.
    for (Binding& b : _bindings) {
        b.from = b.to = b.rest;
        b.used = false;
    }
    SampleInto(_fromState, _fromTime, false);
    SampleInto(_state, _time, true);
    // _fade runs from 0 to _fadeLength, so w is the share of the new state: 0.1 s into a 0.5 s
    // blend gives 0.2.
    const float w = std::clamp(_fade / _fadeLength, 0.0f, 1.0f);
    for (Binding& b : _bindings) {
        // Bindings that neither state animates are skipped, so their nodes keep the value they
        // had.
        if (!b.used || !b.node) continue;
        if (b.channel == AnimChannel::Rotation) {
            const Quat q = glm::slerp(Quat(b.from.w, b.from.x, b.from.y, b.from.z),
                                      Quat(b.to.w, b.to.x, b.to.y, b.to.z), w);
            Write(*b.node, b.channel, Vec4(q.x, q.y, q.z, q.w));
        } else {
            Write(*b.node, b.channel, glm::mix(b.from, b.to, w));
        }
    }
}

// Node pointers are held twice, in the bindings for blends and in the slots for direct writes, so
// both are cleared. The entries themselves stay, because slots refer to bindings by index.
void Animator::ForgetNode(const GameObject& node) {
    for (Binding& b : _bindings)
        if (b.node == &node) b.node = nullptr;
    for (State& s : _states)
        for (Slot& slot : s.bindings)
            if (slot.node == &node) slot.node = nullptr;
}
