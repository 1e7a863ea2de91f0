#pragma once
// The big stationary monster: it summons units at a fixed interval, takes damage from allied units through
// the registry's hook in a boss level, and its death wins the level. In the arena it only summons.
#include "platform/Component.h"
#include "platform/Template.h"
#include "units/EnemyAnimation.h"
#include "units/EnemyStateEnum.h"

#include <climits>
#include <vector>

class Animator;
class EnemyController;
class UnitArena;

class Boss : public Component {
public:
    static constexpr float TIME_TRANSITION_ANIMATION = 0.25f;
    // Summons stocked per kind when a level is built, and for an arena run (between runs, and as one starts).
    static constexpr int LEVEL_STOCK = 4;
    static constexpr int ARENA_STOCK = 32;

    // Scene wiring by the unit builder.
    void Configure(Animator* animator, int health, float timeBtwSummon, Template deathVFX,
                   std::vector<EnemyAnimation> listOfAnimation, std::vector<Template> listOfEnemy);

    // Boss-level set-up: its damage becomes the registry's hook.
    void InitOfLevel(EnemyController& enemyController);
    // Arena set-up: the last template is held back, and no damage reaches it.
    void Init(UnitArena& survivalRoom);
    // Copies of every kind it summons (and of what those summon in turn) made ahead, up to perKind of
    // each, at most `most` copies in this call, so that summoning in play copies no template. Returns how
    // many it made. A level's boss takes its stock with it: copies made for one level and taken in another
    // played that level differently.
    int StockSummons(int perKind, int most = INT_MAX);
    // The kinds its summons summon in turn, stocked with its own.
    void SetSecondHandSummons(std::vector<Template> kinds) { _secondHand = std::move(kinds); }
    // Summoning on; the first summon after half an interval.
    void BossEnter();
    // Summoning off; a summon under way is dropped, so no unit comes after the stop.
    void BossStop();
    // The held-back last template may be summoned too.
    void CanSummonUnitSummoner();
    // Summoned units come Angry (speakers still come Enemy).
    void SpawnOnlyAngryEnemy();

    int Health() const { return _health; }
    bool IsDead() const { return _isDead; }
    bool CanSummon() const { return _canSummon; }
    float TimeBtwSummon() const { return _timeBtwSummon; }
    void SetTimeBtwSummon(float seconds) { _timeBtwSummon = seconds; }
    // Scene wiring: the factor on the scale of every unit it summons.
    void SetEnemySize(float factor) { _enemySize = factor; }
    float EnemySize() const { return _enemySize; }
    // How many of its templates a summon draws from, and the state summoned units come in.
    int LengthListEnemy() const { return _lengthListEnemy; }
    EnemyStateEnum StateFromSpawn() const { return _stateFromSpawn; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ChangeAnimation(EnemyAnimationEnum ani);
    void DealDamage(int damage);
    void Dead();
    void SummoningEnemy();
    Routine SummonCoroutine();
    Vec3 GetRandomSpawnPos();

    Animator* _animator = nullptr;
    int _health = 100;
    bool _isDead = false;
    float _timeBtwSummon = 3.0f;
    float _timer = 0.0f;
    float _enemySize = 1.7f;
    Template _deathVFX;
    std::vector<EnemyAnimation> _listOfAnimation;
    std::vector<Template> _listOfEnemy;
    std::vector<Template> _secondHand;
    EnemyController* _enemyController = nullptr;
    bool _canSummon = false;
    int _maxHealth = 100;
    UnitArena* _survivalRoom = nullptr;
    int _lengthListEnemy = 0;
    EnemyStateEnum _stateFromSpawn = EnemyStateEnum::Enemy;
};
