/*
 * Strikes a unit dead within the press itself. No coroutine or alive flag is needed, because the
 * bolt is placed first and nothing here reads the unit after Dead.
 */
#include "remote/LightningButton.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/AudioController.h"
#include "units/Enemy.h"

namespace {
constexpr float BOLT_LIFETIME = 0.7f;
constexpr float BOLT_SCALE = 0.8f;
} // namespace

void LightningButton::PressButtonAction(Enemy* enemy) {
    if (!CanTake(enemy)) return;
    SkillButton::PressButtonAction(enemy);
    LightningStrike(enemy);
    SpendInSurvival();
}

void LightningButton::LightningStrike(Enemy* enemy) {
    Scene& scene = Scene::Current();
    GameObject* bolt =
        scene.Instantiate(_vfxLightning, enemy->Object().Position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    bolt->SetLocalScale(enemy->Object().LocalScale() * BOLT_SCALE);
    // Comes after the bolt has taken its position and scale from the unit.
    enemy->Dead();
    AudioController::PlaySound(SoundClips::Lighting, 1.0f, 1.0f);
    scene.Destroy(bolt, BOLT_LIFETIME);
}
