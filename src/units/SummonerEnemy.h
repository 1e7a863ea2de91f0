#pragma once
// A unit that, while hostile and awake, stops every few seconds to summon a new hostile unit beside it.
#include "platform/Template.h"
#include "units/Enemy.h"

class SummonerEnemy : public Enemy {
public:
    static constexpr float SUMMONING_ANIMATION_TIME = 1.0f;

    SummonerEnemy() = default;

    // Scene wiring: the interval, the unit it summons and the effect while summoning.
    void SetSummoning(float timeBtwSummon, Template enemySummoned, Template summonVFX);
    float Timer() const { return _timer; }
    bool CanSummon() const { return _canSummon; }

    void StateEnter() override;

protected:
    void EnemyStateUpdate() override;
    void AngryStateUpdate() override;

private:
    void Summoning();
    Routine SummonCoroutine();
    void SummonUnit();
    Vec3 GetRandomSpawnPos();

    float _timeBtwSummon = 3.0f;
    Template _enemySummoned;
    Template _summonVFX;
    float _timer = 0.0f;
    bool _canSummon = false;
    EnemyState _enemyCurrentState;
};
