/*
 * Runs a boss that summons units on a timer and loses health through a hook until its death wins
 * the level. Configure comes first, since InitOfLevel and Init read the health and templates it
 * sets; which of these two is called decides whether summoned units go to the level's registry or
 * to the arena. BossEnter starts the timer that Update advances, and BossStop ends it together
 * with any summon under way. Copies of the templates are stocked in the scene ahead of play.
 */
#include "units/Boss.h"

#include "game/GameFlow.h"
#include "level/ViewShake.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "services/AudioController.h"
#include "services/VibrationController.h"
#include "units/Enemy.h"
#include "units/EnemyController.h"
#include "units/SpeakerEnemy.h"
#include "units/UnitArena.h"
#include "units/UnitEffectPool.h"

#include <algorithm>

namespace {
constexpr float SUMMON_ANIMATION_TIME = 1.0f;
constexpr float DEATH_VFX_LIFETIME = 1.0f;
} // namespace

void Boss::Configure(Animator* animator, int health, float timeBtwSummon, Template deathVFX,
                     std::vector<EnemyAnimation> listOfAnimation, std::vector<Template> listOfEnemy) {
    _animator = animator;
    _health = health;
    _timeBtwSummon = timeBtwSummon;
    _deathVFX = std::move(deathVFX);
    _listOfAnimation = std::move(listOfAnimation);
    _listOfEnemy = std::move(listOfEnemy);
    // Comes last because it reads the templates just moved in. The second-hand kinds are counted
    // here only if they were set before this call.
    StockSummons(LEVEL_STOCK);
}

int Boss::StockSummons(int perKind, int most) {
    Scene& scene = Object().GetScene();
    int made = 0;
    for (const std::vector<Template>* kinds : {&_listOfEnemy, &_secondHand})
        for (const Template& kind : *kinds) {
            const int have = scene.Stocked(kind);
            // `most` may be INT_MAX (no limit): the room left is taken at most perKind, so the sum stays
            // an int.
            const int wanted = std::min(perKind, have + std::min(most - made, perKind));
            // With perKind 4, one copy in stock and most at 2, wanted is min(4, 1 + 2) = 3, so two
            // copies are made. The next kind then has no room left and is skipped. A stock already
            // above perKind is left as it is.
            if (wanted <= have) continue;
            scene.Stock(kind, wanted);
            made += wanted - have;
        }
    return made;
}

void Boss::OnDestroy() {
    if (_survivalRoom) return; // the arena's stock is kept from run to run
    Scene& scene = Object().GetScene();
    for (const std::vector<Template>* kinds : {&_listOfEnemy, &_secondHand})
        for (const Template& kind : *kinds)
            scene.Unstock(kind);
}

void Boss::InitOfLevel(EnemyController& enemyController) {
    _enemyController = &enemyController;
    // The hook keeps a bare pointer to this boss, so it may be called only while the boss exists.
    enemyController.SetBossGetAttackAction([this](int damage) { DealDamage(damage); });
    _maxHealth = _health;
    _lengthListEnemy = static_cast<int>(_listOfEnemy.size());
    _stateFromSpawn = EnemyStateEnum::Enemy;
}

void Boss::Init(UnitArena& survivalRoom) {
    _survivalRoom = &survivalRoom;
    // Of three templates a summon draws index 0 or 1 until CanSummonUnitSummoner raises the count
    // to 3. The max keeps an empty list at 0 instead of -1.
    _lengthListEnemy = std::max(0, static_cast<int>(_listOfEnemy.size()) - 1);
    _stateFromSpawn = EnemyStateEnum::Enemy;
}

void Boss::BossEnter() {
    _canSummon = true;
    // With an interval of 3 seconds the timer starts at 1.5, so the first summon begins about 1.5
    // seconds later.
    _timer = _timeBtwSummon * 0.5f;
}

void Boss::BossStop() {
    _canSummon = false;
    _timer = 0.0f;
    // A unit summoned after the end of a run or level would outlive the clean-up that follows it.
    StopAllRoutines();
    // The dropped summon routine would have gone back to Idle itself, so it has to be done here.
    ChangeAnimation(EnemyAnimationEnum::Idle);
}

void Boss::CanSummonUnitSummoner() {
    _lengthListEnemy = static_cast<int>(_listOfEnemy.size());
}

void Boss::SpawnOnlyAngryEnemy() {
    _stateFromSpawn = EnemyStateEnum::Angry;
}

void Boss::Update() {
    SummoningEnemy();
}

void Boss::SummoningEnemy() {
    if (!_canSummon) return;
    // The timer restarts as a summon begins and runs on during it, so the interval counts from
    // start to start, not from the end of the animation.
    if (_timer > _timeBtwSummon) {
        _timer = 0.0f;
        StartRoutine(SummonCoroutine());
    } else {
        _timer += Time::DeltaTime();
    }
}

Routine Boss::SummonCoroutine() {
    ChangeAnimation(EnemyAnimationEnum::Summoning);
    co_await Wait(SUMMON_ANIMATION_TIME);
    Vec3 position = GetRandomSpawnPos();
    Quat rotation = Object().Rotation();
    int index = Random::Range(0, _lengthListEnemy);
    co_await EndOfFrame();
    // With an empty template list nothing is made, but the routine still runs on and returns the
    // boss to Idle.
    if (index < static_cast<int>(_listOfEnemy.size())) {
        Scene& scene = Object().GetScene();
        GameObject* parent = _survivalRoom      ? &_survivalRoom->ArenaObject()
                             : _enemyController ? &_enemyController->Object()
                                                : nullptr;
        GameObject* copy = scene.Instantiate(_listOfEnemy[index], position, rotation, parent);
        copy->SetLocalScale(copy->LocalScale() * _enemySize);
        if (Enemy* enemy = copy->GetComponent<Enemy>()) {
            // The state has to be set before the init calls and StateEnter, because they look up
            // the record of the unit's current state.
            enemy->SetCurrentState(dynamic_cast<SpeakerEnemy*>(enemy) ? EnemyStateEnum::Enemy
                                                                      : _stateFromSpawn);
            if (GameFlow::GameMode() == GameMode::Survival && _survivalRoom) {
                enemy->InitOfSurvival(*_survivalRoom);
            } else if (_enemyController) {
                _enemyController->ListOfEnemy().push_back(enemy);
                enemy->InitOfLevel(*_enemyController);
            }
            // Marks the unit as started, so it moves and fights at once instead of waiting for its
            // room.
            enemy->StateEnter();
        }
    }
    co_await EndOfFrame();
    ChangeAnimation(EnemyAnimationEnum::Idle);
}

Vec3 Boss::GetRandomSpawnPos() {
    float a = Random::Range(-3.0f, 3.0f);
    float b = Random::Range(0.0f, 2.0f);
    // The offset is in world axes and does not turn with the boss; only the step along Forward
    // does. For a boss at the origin with scale 2 and forward (0, 0, -1), x lies between -1 and 5,
    // y between 0 and 2, and z is -6.
    return Object().Position() + Object().Forward() + Vec3(a + Object().LocalScale().x, b, -5.0f);
}

// Plays the first record that has both the name and a clip; without one the present animation goes
// on.
void Boss::ChangeAnimation(EnemyAnimationEnum ani) {
    if (!_animator) return;
    for (const EnemyAnimation& a : _listOfAnimation)
        if (a.animationName == ani && a.animationClip) {
            _animator->CrossFade(a.animationClip->Name(), TIME_TRANSITION_ANIMATION);
            return;
        }
}

// The death check comes before the subtraction: 10 health hit for 15 becomes 0, and only the
// following hit calls Dead. _isDead keeps further hits from winning the level again, though they
// still shake the view and report the health.
void Boss::DealDamage(int damage) {
    // The hit that brings the health to 0 leaves the boss standing; the next one fells it.
    if (_health <= 0 && !_isDead) Dead();
    _health = std::clamp(_health - damage, 0, 100);
    // A hit on the boss is a big moment: the view jolts.
    ViewShake::Shake();
    GameFlow::UpdateBossHealth(static_cast<float>(_health), static_cast<float>(_maxHealth));
}

void Boss::Dead() {
    Log::Info("===> Boss Dead");
    _isDead = true;
    Object().SetActive(false);
    if (_deathVFX.Valid())
        UnitEffectPool::Get(Object().GetScene())
            .PlayOnce(_deathVFX, Object().Position(), Vec3(1.0f), DEATH_VFX_LIFETIME);
    AudioController::PlaySound(SoundClips::BossDeath, 1.0f, 1.0f);
    VibrationController::VibrateShort();
    // Raised last, so whoever handles the win finds the boss already dead and inactive.
    GameFlow::WinGameEvent();
}
