/*
 * Changes what a unit shows through the pointers that Attach stores, none of which it owns. Faces
 * are switched on and off, effects are borrowed from the scene's pool and must go back to it, and
 * the body is tinted on its renderer. One face and one effect at most are remembered as current,
 * and a replacement first puts the old one away.
 */
#include "units/UnitPresentation.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "units/UnitEffectPool.h"

#include <limits>

namespace {
// Death poofs of one colour kept ready: a few units of a look may fall within the same second.
constexpr int DEATHS_AT_ONCE = 4;
constexpr float SQUASH = 0.7f;

// A state's effect that an earlier record (or the sleep effect) already names.
bool NamedBefore(const std::vector<EnemyState>& states, size_t i, const Template& sleepVfx) {
    const EnemyState& s = states[i];
    // A state without an effect also answers true, which makes the caller skip it.
    if (!s.isHaveVFX || s.vfx.Identity() == sleepVfx.Identity()) return true;
    for (size_t j = 0; j < i; ++j)
        if (states[j].isHaveVFX && states[j].vfx.Identity() == s.vfx.Identity()) return true;
    return false;
}
} // namespace

void UnitPresentation::Attach(GameObject& unit, const Parts& parts) {
    _unit = &unit;
    _animator = parts.animator;
    _body = parts.body;
    _faceHolder = parts.faceHolder;
    _vfxHolder = parts.vfxHolder;
    _face = parts.face;
}

// The current face stays remembered, so SetFaceVisible(true) can bring it back afterwards.
void UnitPresentation::HideAllFaces() {
    if (!_faceHolder) return;
    for (GameObject* face : _faceHolder->Children())
        face->SetActive(false);
}

void UnitPresentation::ShowFace(GameObject* face) {
    // Hiding comes before showing, so passing the face already shown leaves it visible.
    if (_face) _face->SetActive(false);
    _face = face;
    if (face) face->SetActive(true);
}

void UnitPresentation::SetFaceVisible(bool visible) {
    if (_face) _face->SetActive(visible);
}

void UnitPresentation::ShowEffect(const Template& vfx) {
    // The old effect goes back before the new template is tested, so an empty template simply
    // clears the effect.
    DropEffect();
    if (!vfx.Valid() || !_vfxHolder || !_unit) return;
    _effect = UnitEffectPool::Get(_unit->GetScene()).Lend(vfx, *_vfxHolder);
}

void UnitPresentation::DropEffect() {
    if (!_effect) return;
    // Find may yield no pool; the pointer is then just forgotten. An effect is only ever set after
    // _unit was tested, so _unit is not null here.
    if (UnitEffectPool* pool = UnitEffectPool::Find(_unit->GetScene())) pool->GiveBack(_effect);
    _effect = nullptr;
}

// A release must get the same templates and states as the reservation, because the kinds to
// release are worked out again from the arguments.
void UnitPresentation::ReserveEffects(bool reserve, const Template& sleepVfx,
                                      const std::vector<EnemyState>& states, const Template& dead) {
    if (!_unit) return;
    Scene& scene = _unit->GetScene();
    UnitEffectPool* pool = reserve ? &UnitEffectPool::Get(scene) : UnitEffectPool::Find(scene);
    if (!pool) return;
    const auto apply = [&](const Template& kind) {
        reserve ? pool->Reserve(kind, std::numeric_limits<int>::max()) : pool->Release(kind);
    };
    // Each kind once, in the order first shown: the sleep effect, then the states' (a unit comes and goes in
    // play, so this lists nothing on the heap).
    apply(sleepVfx);
    for (size_t i = 0; i < states.size(); ++i)
        if (!NamedBefore(states, i, sleepVfx)) apply(states[i].vfx);
    reserve ? pool->Reserve(dead, DEATHS_AT_ONCE) : pool->Release(dead);
}

void UnitPresentation::Play(const EnemyAnimation* record, float fraction) {
    if (!record || !record->animationClip || !_animator) return;
    _animator->CrossFade(record->animationClip->Name(), fraction);
}

void UnitPresentation::BlendBody(const Material& target, float t) {
    if (!_body) return;
    // The blend starts from the present tint, not from the colour at the start of a change, so
    // repeated calls close in on the target: with t 0.5, a channel going from 0 to 1 reaches 0.5,
    // then 0.75.
    t = MathUtil::Clamp01(t);
    _body->SetTint(glm::mix(_body->Tint(), target.color, t), glm::mix(_body->Glow(), target.emission, t));
}

void UnitPresentation::SetBody(const Material& material) {
    if (_body) _body->SetTint(material.color, material.emission);
}

// From scale 1 with target 1.5 and duration 0.4, the unit shrinks to 0.7 in 0.2 and then bounces
// to 1.5 in 0.2. The unit must be attached first.
void UnitPresentation::SquashAndGrow(const Vec3& target, float duration) {
    GameObject* o = _unit;
    auto get = [o] { return o->LocalScale(); };
    auto set = [o](Vec3 v) { o->SetLocalScale(v); };
    const float half = duration * 0.5f;
    Tweens::To(get, set, o->LocalScale() * SQUASH, half, o)
        .SetEase(Ease::OutCubic)
        .OnComplete(
            [get, set, target, half, o] { Tweens::To(get, set, target, half, o).SetEase(Ease::OutBounce); });
}
