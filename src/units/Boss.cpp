#include "units/Boss.h"

#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/AudioController.h"
#include "services/VibrationController.h"
#include "units/EnemyController.h"

#include <algorithm>

void Boss::InitOfLevel(EnemyController& enemyController) {
    _enemyController = &enemyController;
    enemyController.SetBossGetAttackAction([this](int damage) { DealDamage(damage); });
    _maxHealth = _health;
}

void Boss::BossEnter() {
    _canSummon = true;
    _timer = _timeBtwSummon * 0.5f;
}

void Boss::BossStop() {
    _canSummon = false;
    _timer = 0.0f;
}

void Boss::DealDamage(int damage) {
    // The hit that brings the health to 0 leaves the boss standing; the next one fells it.
    if (_health <= 0 && !_isDead) Dead();
    _health = std::clamp(_health - damage, 0, 100);
    GameController::UpdateBossHealth(static_cast<float>(_health), static_cast<float>(_maxHealth));
}

void Boss::Dead() {
    Log::Info("===> Boss Dead");
    _isDead = true;
    Object().SetActive(false);
    if (_deathVFX.Valid()) {
        Scene& scene = Object().GetScene();
        scene.Destroy(scene.Instantiate(_deathVFX, Object().Position(), Quat(1, 0, 0, 0)), 1.0f);
    }
    AudioController::PlaySound(SoundClips::BossDeath, 1.0f, 1.0f);
    VibrationController::VibrateShort();
    GameController::WinGameEvent();
}
