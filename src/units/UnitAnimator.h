#pragma once
// Plays a unit's procedural clips on its body and limbs: one animation state per clip, named like the
// clip, with timed cross-fades between them. The body pivot is a child of the unit, so the animation never
// fights the unit's own scale and turning.
#include "platform/Component.h"
#include "units/UnitClip.h"

#include <memory>
#include <string>
#include <vector>

class GameObject;

class UnitAnimator : public Component {
public:
    // Scene wiring: the pivot that the body hangs from, and the limbs that flap or step.
    void SetRig(GameObject* body, std::vector<GameObject*> wings, std::vector<GameObject*> feet);
    void AddClip(std::shared_ptr<const UnitClip> clip);
    bool HasState(const std::string& name) const;
    // Length in seconds of the clip of that state; 0 when there is no such state.
    float ClipLength(const std::string& name) const;
    // Blends from what plays now into the named state over seconds; a newer call replaces a running fade.
    void CrossFade(const std::string& name, float seconds);
    // The state faded into last; empty before the first cross-fade.
    const std::string& CurrentState() const;
    // Seconds since the current state began.
    float StateTime() const { return _time; }
    // Moves the animation on by dt seconds and poses the rig (the frame tick does it with frame time).
    void Advance(float dt);

protected:
    void Update() override;

private:
    const UnitClip* Find(const std::string& name) const;
    void Apply(const UnitPose& pose);

    GameObject* _body = nullptr;
    std::vector<GameObject*> _wings;
    std::vector<GameObject*> _feet;
    Vec3 _bodyRestPosition{0.0f};
    Vec3 _bodyRestScale{1.0f};
    std::vector<Quat> _wingsRest;
    std::vector<Vec3> _feetRest;
    std::vector<std::shared_ptr<const UnitClip>> _clips;
    const UnitClip* _current = nullptr;
    float _time = 0.0f;
    UnitPose _fadeFrom;
    float _fadeLength = 0.0f;
    float _fadeTime = 0.0f;
    UnitPose _lastPose;
};
