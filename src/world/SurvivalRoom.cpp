#include "world/SurvivalRoom.h"

#include "game/GameFlow.h"
#include "game/UnitTag.h"
#include "level/LevelServices.h"
#include "level/PlayerController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "screens/UIController.h"
#include "units/Boss.h"
#include "units/Enemy.h"
#include "units/UnitEffectPool.h"

#include <climits>

void SurvivalRoom::Setup(Boss* bossMid, Boss* bossLeft, Boss* bossRight, int powerButtonCount,
                         GameObject* spawnTrans) {
    _boss_Mid = bossMid;
    _boss_Left = bossLeft;
    _boss_Right = bossRight;
    _powerButtonCount = powerButtonCount;
    _spawnTrans = spawnTrans;
}

void SurvivalRoom::Start() {
    if (GameObject* player = Scene::Current().FindWithTag(UnitTag::PLAYER_TAG))
        _playerController = player->GetComponent<PlayerController>();
    if (_playerController) {
        _playerController->InitOfSurvivalRoom(_powerButtonCount);
        if (_spawnTrans) _playerController->PlaceAtSpot(*_spawnTrans);
    } else {
        Log::Info("Arena " + Object().name + " found no player");
    }
    for (Boss* boss : {_boss_Mid, _boss_Left, _boss_Right})
        if (boss) boss->Init(*this);
    _score = 0;
    FillScoreMarks();
    Subscribe(true);
}

void SurvivalRoom::OnDestroy() {
    Subscribe(false);
}

void SurvivalRoom::Subscribe(bool on) {
    if (on == _subscribed) return;
    _subscribed = on;
    GameFlow::Action start(this, &SurvivalRoom::StartSurvival);
    GameFlow::Action end(this, &SurvivalRoom::EndSurvival);
    GameFlow::IntAction score(this, &SurvivalRoom::UpdateScore);
    if (on) {
        GameFlow::SubscribeOnStartSurvivalEvent(start);
        GameFlow::SubscribeOnEndSurvivalEvent(end);
        GameFlow::SubscribeOnUpdateScoreEvent(score);
    } else {
        GameFlow::UnsubscribeOnStartSurvivalEvent(start);
        GameFlow::UnsubscribeOnEndSurvivalEvent(end);
        GameFlow::UnsubscribeOnUpdateScoreEvent(score);
    }
}

void SurvivalRoom::FillScoreMarks() {
    _dictScoreMark.clear();
    _dictScoreMark[BOSS_LEFT_SCORE] = [this] { BossLeftSpawning(); };
    _dictScoreMark[BOSS_RIGHT_SCORE] = [this] { BossRightSpawning(); };
    _dictScoreMark[REDUCE_TIME_SCORE] = [this] { BossLeftAndRightReduceTimeSpawn(); };
    _dictScoreMark[SUMMONER_SCORE] = [this] { BossMidSpawnUnitCanSummon(); };
    _dictScoreMark[ANGRY_SCORE] = [this] { AllBossSpawnAngryUnit(); };
}

void SurvivalRoom::StartSurvival() {
    // A run ends only by a unit's touch, so the touch must be on whatever the level before left it at.
    LevelServices::SetPlayerUnitContact(true);
    _running = true;
    if (_playerController) _playerController->ChangeState(PlayerState::Playing);
    // Whatever the frames before the run left to make, so that the bosses' summons in play copy nothing.
    for (Boss* boss : {_boss_Mid, _boss_Left, _boss_Right})
        if (boss) boss->StockSummons(Boss::ARENA_STOCK);
    UnitEffectPool::StockExpected(Object().GetScene(), EFFECTS_STOCKED, INT_MAX);
    if (_boss_Mid) _boss_Mid->BossEnter();
}

void SurvivalRoom::EndSurvival() {
    _running = false;
    UIController::ResultEndScore(_score);
    if (_playerController) _playerController->ChangeState(PlayerState::Idle);
    for (Boss* boss : {_boss_Mid, _boss_Left, _boss_Right})
        if (boss) boss->BossStop();
    Invoke([this] { DestroyAllEnemy(); }, DESTROY_ENEMY_DELAY);
}

void SurvivalRoom::UpdateScore(int amount) {
    // A unit that scores after the run's end would make the result and the saved best disagree.
    if (!_running) return;
    _score += amount;
    UIController::SurvivalScoreUpdate(_score);
    if (_score != 0 && _score % SCORE_FOR_UNLOCK_SKILL == 0) GameFlow::UnlockRandomSkillSurvival();
    auto mark = _dictScoreMark.find(_score);
    if (mark == _dictScoreMark.end()) return;
    _landmarksReached.push_back(_score);
    mark->second();
}

void SurvivalRoom::AddEnemy(Enemy* enemy) {
    if (!enemy) return;
    _listOfEnemy.push_back(enemy);
    _outOfPlaySince.push_back(-1.0);
}

void SurvivalRoom::Update() {
    if (_running) {
        RemoveLongOutOfPlay();
        return;
    }
    // Between runs (the start screen, the result panels) the bosses' stocks fill a few copies a frame, so
    // that no frame of the start builds them all.
    int budget = STOCKED_PER_FRAME;
    for (Boss* boss : {_boss_Mid, _boss_Left, _boss_Right})
        if (boss && budget > 0) budget -= boss->StockSummons(Boss::ARENA_STOCK, budget);
    // Then the effects those summons show, for as many at once as a crowd of the arena holds.
    if (budget > 0) UnitEffectPool::StockExpected(Object().GetScene(), EFFECTS_STOCKED, budget);
}

void SurvivalRoom::RemoveLongOutOfPlay() {
    // Units out of play stay (inactive) until the run ends; in a run of many minutes their objects would
    // cost memory and frame time, so each one goes a while after it left.
    const double now = Time::Now();
    Scene& scene = Object().GetScene();
    size_t kept = 0;
    for (size_t i = 0; i < _listOfEnemy.size(); ++i) {
        Enemy* enemy = _listOfEnemy[i];
        double since = _outOfPlaySince[i];
        if (enemy->Object().ActiveSelf())
            since = -1.0;
        else if (since < 0.0)
            since = now;
        if (since >= 0.0 && now - since >= OUT_OF_PLAY_LIFETIME) {
            scene.Destroy(&enemy->Object());
            continue;
        }
        _listOfEnemy[kept] = enemy;
        _outOfPlaySince[kept] = since;
        ++kept;
    }
    _listOfEnemy.resize(kept);
    _outOfPlaySince.resize(kept);
}

GameObject* SurvivalRoom::ArenaPlayer() const {
    return _playerController ? &_playerController->Object() : nullptr;
}

void SurvivalRoom::DestroyAllEnemy() {
    Scene& scene = Object().GetScene();
    for (Enemy* enemy : _listOfEnemy)
        scene.Destroy(&enemy->Object());
    _listOfEnemy.clear();
    _outOfPlaySince.clear();
}

void SurvivalRoom::BossLeftSpawning() {
    if (_boss_Left) _boss_Left->BossEnter();
}

void SurvivalRoom::BossRightSpawning() {
    if (_boss_Right) _boss_Right->BossEnter();
}

void SurvivalRoom::BossLeftAndRightReduceTimeSpawn() {
    for (Boss* boss : {_boss_Left, _boss_Right})
        if (boss) boss->SetTimeBtwSummon(boss->TimeBtwSummon() * REDUCE_TIME_FACTOR);
}

void SurvivalRoom::BossMidSpawnUnitCanSummon() {
    if (_boss_Mid) _boss_Mid->CanSummonUnitSummoner();
}

void SurvivalRoom::AllBossSpawnAngryUnit() {
    for (Boss* boss : {_boss_Mid, _boss_Left, _boss_Right})
        if (boss) boss->SpawnOnlyAngryEnemy();
}
