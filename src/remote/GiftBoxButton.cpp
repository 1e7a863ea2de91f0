/*
 * Stops the unit, stands a box in its place and lets the box's clip decide when the unit dies. A
 * press the unit can take runs the shared skill step, starts the Wrap routine and then spends the
 * skill. Wrap holds the unit by handle, since it may go between frames.
 */
#include "remote/GiftBoxButton.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "remote/GiftBoxBehavior.h"
#include "services/AudioController.h"
#include "units/Enemy.h"

namespace {
constexpr float BOX_SCALE = 0.6f;
constexpr float CLIP_MARGIN = 0.01f;
} // namespace

void GiftBoxButton::PressButtonAction(Enemy* enemy) {
    if (!CanTake(enemy)) return;
    SkillButton::PressButtonAction(enemy);
    GetBoxed(enemy);
    SpendInSurvival();
}

void GiftBoxButton::GetBoxed(Enemy* enemy) {
    StartRoutine(Wrap(UnitHandle::Of(*enemy)));
    AudioController::PlaySound(SoundClips::Present, 1.0f, 1.0f);
}

Routine GiftBoxButton::Wrap(UnitHandle unit) {
    Enemy* enemy = unit.Get();
    enemy->SetCurrentSpeed(0.0f);
    if (Animator* animator = enemy->GetAnimator()) animator->SetEnabled(false);
    co_await EndOfFrame();
    // Asked anew after each wait: the raw pointer is used only while the handle still finds the
    // unit.
    if (!unit.Get()) co_return;
    const Vec3 pos = enemy->Object().Position();
    const Vec3 scale = enemy->Object().LocalScale() * BOX_SCALE;
    co_await EndOfFrame();
    if (!unit.Get()) co_return;
    Scene& scene = Scene::Current();
    GameObject* box = scene.Instantiate(_giftBox, pos, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* behavior = box->GetComponentInChildren<GiftBoxBehavior>();
    Animator* animator = box->GetComponentInChildren<Animator>();
    box->SetLocalScale(scale);
    // The callback keeps the handle, not the pointer, because the unit may go while the clip
    // plays.
    if (behavior)
        behavior->OnBoxedAction = [unit] {
            if (Enemy* boxed = unit.Get()) boxed->Dead();
        };
    const float clipLength = animator ? animator->CurrentClipLength() : 0.0f;
    co_await Wait(clipLength - CLIP_MARGIN);
    scene.Destroy(box);
}
