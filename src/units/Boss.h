#pragma once
// The big stationary monster of a boss level: allied units hit it through the registry's hook, and its
// death wins the level.
#include "platform/Component.h"
#include "platform/Template.h"

class EnemyController;

class Boss : public Component {
public:
    // Boss-level set-up: its damage becomes the registry's hook.
    void InitOfLevel(EnemyController& enemyController);
    // Summoning on; the first summon after half an interval.
    void BossEnter();
    void BossStop();

    void SetHealth(int health) { _health = health; }
    void SetDeathVFX(Template vfx) { _deathVFX = std::move(vfx); }
    int Health() const { return _health; }
    bool IsDead() const { return _isDead; }
    bool CanSummon() const { return _canSummon; }
    float TimeBtwSummon() const { return _timeBtwSummon; }
    void SetTimeBtwSummon(float seconds) { _timeBtwSummon = seconds; }

private:
    void DealDamage(int damage);
    void Dead();

    int _health = 100;
    bool _isDead = false;
    float _timeBtwSummon = 3.0f;
    float _timer = 0.0f;
    Template _deathVFX;
    EnemyController* _enemyController = nullptr;
    bool _canSummon = false;
    int _maxHealth = 100;
};
