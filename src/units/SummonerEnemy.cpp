/*
 * A timer counts up during the Enemy and Angry state updates. When it passes the interval, a
 * routine halts the unit, shows the summoning, waits, creates the new unit and restores the speed
 * and animation. In survival the new unit joins the arena, otherwise the level's controller.
 */
#include "units/SummonerEnemy.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "services/AudioController.h"
#include "units/EnemyController.h"
#include "units/UnitArena.h"

void SummonerEnemy::SetSummoning(float timeBtwSummon, Template enemySummoned, Template summonVFX) {
    _timeBtwSummon = timeBtwSummon;
    _enemySummoned = std::move(enemySummoned);
    _summonVFX = std::move(summonVFX);
}

void SummonerEnemy::StateEnter() {
    Enemy::StateEnter();
    _canSummon = true;
    // Half the interval is credited on entry: with 3 s, the first summon starts after about 1.5 s.
    _timer = _timeBtwSummon * 0.5f;
}

void SummonerEnemy::EnemyStateUpdate() {
    Enemy::EnemyStateUpdate();
    Summoning();
}

void SummonerEnemy::AngryStateUpdate() {
    Enemy::AngryStateUpdate();
    Summoning();
}

void SummonerEnemy::Summoning() {
    if (!_canSummon) return;
    if (_timer > _timeBtwSummon) {
        // Reset as the routine starts, so the interval runs from start to start and includes the 1
        // s wait.
        _timer = 0.0f;
        StartRoutine(SummonCoroutine());
    } else {
        _timer += Time::FixedDeltaTime();
    }
}

Routine SummonerEnemy::SummonCoroutine() {
    // Fetched before the speed is zeroed, since this record supplies the speed and animation put
    // back after the wait.
    _enemyCurrentState = FindEnemyState(_currentStateEnum);
    _currentSpeed = 0.0f;
    ChangeVFXState(_summonVFX);
    ChangeAnimation(EnemyAnimationEnum::Summoning);
    AudioController::PlaySound(SoundClips::Summon, 1.0f, 1.0f);
    co_await Wait(SUMMONING_ANIMATION_TIME);
    SummonUnit();
    _currentSpeed = _enemyCurrentState.speed;
    ChangeAnimation(_enemyCurrentState.animationName);
}

void SummonerEnemy::SummonUnit() {
    if (!_enemySummoned.Valid()) return;
    Vec3 position = GetRandomSpawnPos();
    Quat rotation = Object().Rotation();
    Scene& scene = Object().GetScene();
    Enemy* enemy = nullptr;
    if (InSurvival()) {
        if (!_survivalRoom) return;
        GameObject* copy =
            scene.Instantiate(_enemySummoned, position, rotation, &_survivalRoom->ArenaObject());
        enemy = copy->GetComponent<Enemy>();
        if (!enemy) return;
        enemy->InitOfSurvival(*_survivalRoom);
    } else {
        // A level won or lost while the summon was under way is at rest: nothing arrives.
        if (!_enemyController || !_enemyController->LevelInPlay()) return;
        GameObject* copy = scene.Instantiate(_enemySummoned, position, rotation, &_enemyController->Object());
        enemy = copy->GetComponent<Enemy>();
        if (!enemy) return;
        _enemyController->ListOfEnemy().push_back(enemy);
        // UnitTemplate builds its units in room 1, so the summoner's room must be set before
        // InitOfLevel.
        enemy->SetRoomId(_roomId);
        enemy->InitOfLevel(*_enemyController);
    }
    enemy->SetCurrentState(EnemyStateEnum::Enemy);
    enemy->StateEnter();
}

Vec3 SummonerEnemy::GetRandomSpawnPos() {
    float a = Random::Range(-3.0f, 3.0f);
    float b = Random::Range(0.0f, 1.0f);
    // Only Forward turns with the unit; the rest follows world axes. At the origin facing +z, z is
    // 1 - 1.5 = -0.5.
    return Object().Position() + Object().Forward() + Vec3(a, b, -1.5f);
}
