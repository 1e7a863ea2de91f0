/*
 * Stops the unit, opens a hole effect over it a few frames later, then shrinks both away and kills
 * the unit. PressButtonAction starts the Swallow routine, which hands over to BlackHoleBehavior
 * once the hole exists. The unit may go during any wait in Swallow, so the handle is asked again
 * after each one before the raw pointer is used.
 */
#include "remote/BlackHoleButton.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "remote/LifeWatch.h"
#include "services/AudioController.h"
#include "units/Enemy.h"

namespace {
constexpr float HOLE_HEIGHT = 0.75f;
constexpr float TIME_SCALE = 0.25f;
constexpr int PULSES = 5;

TweenRef ScaleTo(GameObject* object, const Vec3& end, float duration) {
    return Tweens::To([object] { return object->LocalScale(); },
                      [object](Vec3 v) { object->SetLocalScale(v); }, end, duration, object);
}
} // namespace

void BlackHoleButton::PressButtonAction(Enemy* enemy) {
    if (!CanTake(enemy)) return;
    SkillButton::PressButtonAction(enemy);
    StartRoutine(Swallow(UnitHandle::Of(*enemy)));
    SpendInSurvival();
}

Routine BlackHoleButton::Swallow(UnitHandle unit) {
    Enemy* enemy = unit.Get();
    enemy->SetCurrentSpeed(0.0f);
    if (Animator* animator = enemy->GetAnimator()) animator->SetEnabled(false);
    co_await EndOfFrame();
    if (!unit.Get()) co_return;
    const Vec3 pos = enemy->Object().Position() + Vec3(0.0f, 1.0f, 0.0f) * HOLE_HEIGHT;
    const Vec3 scale = enemy->Object().LocalScale();
    co_await EndOfFrame();
    if (!unit.Get()) co_return;
    GameObject* hole = Scene::Current().Instantiate(_vfxBlackHole, pos, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    LifeWatch::Watch(*hole);
    co_await EndOfFrame();
    if (!unit.Get()) {
        // The tweens that would end the hole have not started yet, so it has to be destroyed here.
        Scene::Current().Destroy(hole);
        co_return;
    }
    BlackHoleBehavior(hole, enemy, scale);
}

void BlackHoleButton::BlackHoleBehavior(GameObject* hole, Enemy* enemy, const Vec3& scale) {
    AudioController::PlaySound(SoundClips::BlackHole, 1.0f, 1.0f);
    hole->SetLocalScale(scale);
    ScaleTo(hole, scale * 0.8f, TIME_SCALE)
        .SetEase(Ease::Linear)
        .SetLoops(PULSES, LoopType::Yoyo)
        .OnComplete([hole] {
            ScaleTo(hole, Vec3(0.0f), TIME_SCALE).SetEase(Ease::InQuad).OnComplete([hole] {
                Scene::Current().Destroy(hole);
            });
        });
    GameObject* unit = &enemy->Object();
    // 0.25 * 5 * 1.2 = 1.5 s matches the hole's five pulses of 0.25 s plus its 0.25 s closing, so
    // both vanish together. The 1.2 fits five pulses only: ten would give 3 s against 2.75 s.
    ScaleTo(unit, Vec3(0.0f), TIME_SCALE * PULSES * 1.2f).SetEase(Ease::InExpo).OnComplete([enemy] {
        enemy->Dead();
    });
}
