/*
 * Holds the unit still, lays frost and then an ice block over it, and swaps both for flying pieces
 * as the unit dies. The Freeze routine spreads this over about 1.2 seconds, carrying the unit as a
 * handle across its waits. Each effect is placed with the same saved position and scale.
 */
#include "remote/IceFreezeButton.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "services/AudioController.h"
#include "units/Enemy.h"

#include <vector>

namespace {
constexpr float FROST_TIME = 0.2f;
constexpr float BLOCK_TIME = 1.0f;
constexpr float PIECES_LIFETIME = 1.0f;
constexpr float UPWARDS_MODIFIER = 3.0f;
const Quat NO_ROTATION{1.0f, 0.0f, 0.0f, 0.0f};

GameObject* Place(const Template& effect, const Vec3& pos, const Vec3& scale) {
    GameObject* object = Scene::Current().Instantiate(effect, pos, NO_ROTATION);
    object->SetLocalScale(scale);
    return object;
}
} // namespace

void IceFreezeButton::PressButtonAction(Enemy* enemy) {
    if (!CanTake(enemy)) return;
    SkillButton::PressButtonAction(enemy);
    FreezeEnemy(enemy);
    SpendInSurvival();
}

void IceFreezeButton::FreezeEnemy(Enemy* enemy) {
    StartRoutine(Freeze(UnitHandle::Of(*enemy)));
    AudioController::PlaySound(SoundClips::Freeze, 1.0f, 1.0f);
}

Routine IceFreezeButton::Freeze(UnitHandle unit) {
    Enemy* enemy = unit.Get();
    enemy->SetCurrentSpeed(0.0f);
    if (Animator* animator = enemy->GetAnimator()) animator->SetEnabled(false);
    co_await EndOfFrame();
    if (!unit.Get()) co_return;
    // Copied while the unit is known to be there. Once the frost is placed, the effects need only
    // these values, so they play to their end even if the unit goes.
    const Vec3 pos = enemy->Object().Position();
    const Vec3 scale = enemy->Object().LocalScale();
    co_await EndOfFrame();
    if (!unit.Get()) co_return;
    Scene& scene = Scene::Current();
    GameObject* frost = Place(_frostbiteVFX, pos, scale);
    co_await Wait(FROST_TIME);
    GameObject* block = Place(_iceBlock, pos, scale);
    co_await Wait(BLOCK_TIME);
    // The frost has stood for 0.2 + 1.0 seconds by now, the block for 1.0.
    scene.Destroy(frost);
    scene.Destroy(block);
    co_await EndOfFrame();
    IceBlockBreak(pos, scale);
    // The unit may have gone during the waits, so the handle is asked again before the pointer is
    // used.
    if (unit.Get()) enemy->Dead();
}

void IceFreezeButton::IceBlockBreak(const Vec3& pos, const Vec3& scale) {
    GameObject* pieces = Place(_icePieceHolder, pos, scale);
    std::vector<Rigidbody*> bodies;
    pieces->GetComponentsInChildren<Rigidbody>(bodies);
    for (Rigidbody* body : bodies)
        if (body->IsActiveAndEnabled())
            body->AddExplosionForce(_breakForce, pos, _radius, UPWARDS_MODIFIER, ForceMode::Force);
    // A delayed destroy, so the pieces have one second to fly.
    Scene::Current().Destroy(pieces, PIECES_LIFETIME);
}
