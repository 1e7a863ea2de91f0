#pragma once
// Plays clips on an object's node tree: named states, Play, CrossFade, and clip events. Advances in
// scaled time on the frame tick; switching the component off freezes the pose where it is.
#include "platform/AnimationClip.h"
#include "platform/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A component that hears the named events of the clips played on its object.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view name) = 0;
};

class Animator : public Component {
public:
    // Adds a state; the first one added is playing from the start.
    void AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    bool HasState(std::string_view name) const;

    // Jumps to a state at a normalised time, ending any cross-fade.
    void Play(std::string_view state, float normalisedTime = 0.0f);
    // Blends from the pose now to the state, which starts from its beginning; the blend lasts
    // transitionFraction of the target clip's length. A newer call replaces a running blend.
    void CrossFade(std::string_view state, float transitionFraction);

    // The state last asked for (the target while a cross-fade runs); empty before any state exists.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    bool IsInTransition() const { return _fromState >= 0; }
    // Of the current state: whole loops done plus the part of the present one.
    float NormalizedTime() const;
    // Seconds of the current state's clip; 0 without states.
    float CurrentClipLength() const;

    // Multiplies every state's playback rate.
    float speed = 1.0f;

    // Runs fn whenever a clip event of that name fires on this animator.
    void AddEventListener(const std::string& eventName, std::function<void()> fn);

    // Applies the pose of the present time without advancing (after building, or in tests).
    void ApplyPose();
    // A node below is about to be freed: it is no longer animated.
    void ForgetNode(const GameObject& node);

protected:
    void Update() override;

private:
    struct Binding {
        GameObject* node;
        AnimChannel channel;
        Vec4 rest;
        Vec4 from;
        Vec4 to;
        bool used; // an active state animates it this frame
    };
    // Where a clip track lands: the node and channel kept beside the binding's index, so that a pose out
    // of a blend is written without reading the bindings' blend values.
    struct Slot {
        GameObject* node; // none when the node is missing or was freed
        int binding;      // -1 when the node is missing
        AnimChannel channel;
        bool wholeTransform = false; // this slot and the next two are the node's position, rotation, scale
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed;
        std::vector<Slot> bindings; // one per clip track
    };
    struct Listener {
        std::string name;
        std::function<void()> fn;
    };

    int FindState(std::string_view name) const;
    int BindingFor(const std::string& node, AnimChannel channel);
    void Advance(float dt);
    void FireEvents(int state, float fromSeconds, float toSeconds);
    void Dispatch(const AnimationEvent& e);
    void SampleInto(int state, float seconds, bool into);
    void WriteSampled(int state, float seconds);

    std::vector<State> _states;
    std::vector<Binding> _bindings;
    std::vector<Listener> _listeners;
    int _state = -1;
    float _time = 0.0f; // seconds into the current state, unwrapped
    int _fromState = -1;
    float _fromTime = 0.0f;
    float _fade = 0.0f;
    float _fadeLength = 0.0f;
    bool _fresh = true; // the current state has not advanced yet: events at 0 still fire
    uint32_t _changes = 0;
};
