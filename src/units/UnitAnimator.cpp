/*
 * Each tick samples the current clip, mixes it with a frozen starting pose while a fade runs, and
 * writes the result to the rig. Poses are offsets from the rest transforms stored by SetRig, so
 * nothing accumulates between frames. Until CrossFade finds a clip, the rig is left alone.
 */
#include "units/UnitAnimator.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>

namespace {
const std::string NONE;
}

// Call this with the rig at rest: whatever transforms the limbs have now become the base of every
// later pose.
void UnitAnimator::SetRig(GameObject* body, std::vector<GameObject*> wings, std::vector<GameObject*> feet) {
    _body = body;
    _wings = std::move(wings);
    _feet = std::move(feet);
    if (_body) {
        _bodyRestPosition = _body->LocalPosition();
        _bodyRestScale = _body->LocalScale();
    }
    _wingsRest.clear();
    for (GameObject* w : _wings) _wingsRest.push_back(w->LocalRotation());
    _feetRest.clear();
    for (GameObject* f : _feet) _feetRest.push_back(f->LocalPosition());
}

void UnitAnimator::AddClip(std::shared_ptr<const UnitClip> clip) {
    if (clip) _clips.push_back(std::move(clip));
}

const UnitClip* UnitAnimator::Find(const std::string& name) const {
    for (const auto& c : _clips)
        if (c->Name() == name) return c.get();
    return nullptr;
}

bool UnitAnimator::HasState(const std::string& name) const { return Find(name) != nullptr; }

float UnitAnimator::ClipLength(const std::string& name) const {
    const UnitClip* c = Find(name);
    return c ? c->Length() : 0.0f;
}

void UnitAnimator::CrossFade(const std::string& name, float seconds) {
    const UnitClip* next = Find(name);
    if (!next) return;
    // The last shown pose may itself be a mix, so interrupting a fade causes no jump. Fading to
    // the current state restarts its clip.
    _fadeFrom = _lastPose;
    _fadeLength = seconds;
    _fadeTime = 0.0f;
    _current = next;
    _time = 0.0f;
}

const std::string& UnitAnimator::CurrentState() const { return _current ? _current->Name() : NONE; }

void UnitAnimator::Update() { Advance(Time::DeltaTime()); }

void UnitAnimator::Advance(float dt) {
    if (!_current) return;
    _time += dt;
    UnitPose pose = _current->Sample(_time);
    // A fade of 0 seconds skips this branch, so the new clip shows at once and nothing is divided
    // by zero.
    if (_fadeTime < _fadeLength) {
        _fadeTime += dt;
        pose = UnitPose::Mix(_fadeFrom, pose, _fadeTime / _fadeLength);
    }
    _lastPose = pose;
    Apply(pose);
}

void UnitAnimator::Apply(const UnitPose& pose) {
    if (_body) {
        _body->SetLocalPosition(_bodyRestPosition + pose.offset);
        _body->SetLocalRotation(MathUtil::Euler(pose.euler));
        _body->SetLocalScale(_bodyRestScale * pose.squash);
    }
    for (size_t i = 0; i < _wings.size(); ++i) {
        float side = i % 2 == 0 ? 1.0f : -1.0f;
        _wings[i]->SetLocalRotation(_wingsRest[i] * MathUtil::Euler(0.0f, 0.0f, side * pose.flap));
    }
    for (size_t i = 0; i < _feet.size(); ++i) {
        float side = i % 2 == 0 ? 1.0f : -1.0f;
        float swing = pose.step * side;
        // Only the forward foot lifts. With step 0.5, foot 0 rises 0.03 and moves 0.07 along z,
        // while foot 1 stays down and moves -0.07.
        _feet[i]->SetLocalPosition(_feetRest[i] + Vec3(0.0f, 0.06f * std::max(0.0f, swing), 0.14f * swing));
    }
}
