#include "units/EnemyController.h"

#include "game/UnitTag.h"
#include "level/LevelController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/AudioController.h"
#include "units/Boss.h"
#include "units/Enemy.h"
#include "units/SpeakerEnemy.h"
#include "units/UnitStateRoll.h"

#include <algorithm>

namespace {
constexpr float SPEAKER_MUSIC_FADE = 0.5f;

using UnitStateRoll::Hostile;
} // namespace

void EnemyController::Setup(std::vector<Enemy*> listOfEnemy, bool haveBoss, Boss* boss) {
    _listOfEnemy = std::move(listOfEnemy);
    _haveBoss = haveBoss;
    _boss = boss;
}

void EnemyController::Awake() {
    _levelController = Object().GetComponent<LevelController>();
}

void EnemyController::OnDisable() {
    OnBossGetAttack = nullptr;
    _listOfEnemy.clear();
}

void EnemyController::Init(LevelController& levelController) {
    _levelController = &levelController;
    _playerController = levelController.GetPlayerController();
    _passedRooms.clear();
    _levelEnded = false;
    for (Enemy* enemy : _listOfEnemy) {
        enemy->InitOfLevel(*this);
        if (auto* speaker = dynamic_cast<SpeakerEnemy*>(enemy)) _listOfSpeaker.push_back(speaker);
    }
    if (_haveBoss && _boss) _boss->InitOfLevel(*this);
    SoundOfEnemySpeaker();
}

void EnemyController::SoundOfEnemySpeaker() {
    _speakerMusic = _listOfSpeaker.empty()
                        ? nullptr
                        : AudioController::PlaySmartMusic(MusicClips::SpearkerUnit, 1.0f, 1.0f);
}

std::vector<Enemy*>& EnemyController::ListEnemyInRoom(int id) {
    if (_levelController)
        if (Room* room = _levelController->FindRoom(id)) return room->listOfEnemyInRoom;
    // A unit placed in a room the level does not have counts nowhere, so it can never hold a room open.
    Log::Info("No room " + std::to_string(id) + " for a unit of " + Object().name);
    _strayRoom.clear();
    return _strayRoom;
}

void EnemyController::JoinRoom(Enemy& enemy) {
    enemy.Object().SetTag(UnitTag::ENEMY_TAG);
    // A room the player has passed never opens again: a unit turning hostile there (a late summon, a unit
    // woken behind the player) belongs to the room in play.
    const int room = RoomToJoin(enemy.RoomId());
    if (room != enemy.RoomId()) {
        enemy.SetRoomId(room);
        if (LevelInPlay()) enemy.SetEnabled(true);
    }
    AddEnemyToRoom(room, &enemy);
}

void EnemyController::LeaveRoom(Enemy& enemy) {
    enemy.Object().SetTag(UnitTag::NOT_ENEMY_TAG);
    RemoveEnemyInRoom(enemy.RoomId(), &enemy);
}

void EnemyController::AddEnemyToRoom(int roomId, Enemy* enemy) {
    std::vector<Enemy*>& list = ListEnemyInRoom(roomId);
    if (std::find(list.begin(), list.end(), enemy) == list.end()) list.push_back(enemy);
}

void EnemyController::RemoveEnemyInRoom(int roomId, Enemy* enemy) {
    std::vector<Enemy*>& list = ListEnemyInRoom(roomId);
    list.erase(std::remove(list.begin(), list.end(), enemy), list.end());
    ClearIfEmpty(roomId);
}

void EnemyController::ClearIfEmpty(int roomId) {
    // Only the room being played reports cleared: a passed room reporting again would send the player
    // off from the room in play, and a room ahead is checked when the player enters it.
    if (_haveBoss || !_levelController || roomId != _levelController->CurrentRoomIndex() ||
        RoomPassed(roomId))
        return;
    Room* room = _levelController->FindRoom(roomId);
    if (room && room->listOfEnemyInRoom.empty()) _levelController->ClearRoomTrigger();
}

bool EnemyController::RoomPassed(int roomId) const {
    return std::find(_passedRooms.begin(), _passedRooms.end(), roomId) != _passedRooms.end();
}

int EnemyController::RoomInPlay() const {
    if (!_levelController) return 1;
    int current = std::max(1, _levelController->CurrentRoomIndex());
    if (RoomPassed(current)) current = std::min(current + 1, _levelController->AmountRoom());
    return current;
}

int EnemyController::RoomToJoin(int roomId) const {
    return RoomPassed(roomId) ? RoomInPlay() : roomId;
}

int EnemyController::CountEnemyInRoom(int roomId) {
    return static_cast<int>(ListEnemyInRoom(roomId).size());
}

void EnemyController::EnemyEnterState(int roomId) {
    // A copy: a unit that leaves the list while it re-enters its state must not upset the walk. Only units
    // of this registry are started; a list entry it does not know is not a unit it may touch.
    _walk.clear();
    for (Enemy* enemy : ListEnemyInRoom(roomId))
        if (std::find(_listOfEnemy.begin(), _listOfEnemy.end(), enemy) != _listOfEnemy.end())
            _walk.push_back(enemy);
    for (Enemy* enemy : _walk)
        enemy->StateEnter();
}

void EnemyController::NotEnemyEnterState(int roomId) {
    _walk.clear();
    for (Enemy* enemy : _listOfEnemy)
        if (enemy->RoomId() == roomId && !enemy->IsSleep() && !Hostile(enemy->CurrentState()))
            _walk.push_back(enemy);
    for (Enemy* enemy : _walk)
        enemy->StateEnter();
    // A room whose units are all asleep or calm (or were calmed from afar) has nothing left to play.
    ClearIfEmpty(roomId);
}

void EnemyController::BossEnterGame() {
    if (_haveBoss && _boss) _boss->BossEnter();
}

void EnemyController::EnemyInThePreviousRoom(int roomId) {
    if (!RoomPassed(roomId)) _passedRooms.push_back(roomId);
    for (Enemy* enemy : _listOfEnemy)
        if (enemy->RoomId() == roomId) enemy->GetPassed();
}

void EnemyController::DisableAllEnemy() {
    _levelEnded = true;
    for (Enemy* enemy : _listOfEnemy)
        enemy->SetEnabled(false);
    // The level is over: its boss summons no more units onto the result screen.
    if (_boss) _boss->BossStop();
}

void EnemyController::PlayMusicEnemySpeaker(SpeakerEnemy* speakerEnemy) {
    bool wasEmpty = _listOfSpeaker.empty();
    _listOfSpeaker.push_back(speakerEnemy);
    if (_speakerMusic && wasEmpty)
        _speakerMusic = AudioController::PlaySmartMusic(MusicClips::SpearkerUnit, 1.0f, 1.0f);
}

void EnemyController::StopMusicEnemySpeaker(SpeakerEnemy* speakerEnemy) {
    _listOfSpeaker.erase(std::remove(_listOfSpeaker.begin(), _listOfSpeaker.end(), speakerEnemy),
                         _listOfSpeaker.end());
    if (_listOfSpeaker.empty() && _speakerMusic)
        AudioController::StopStream(_speakerMusic, SPEAKER_MUSIC_FADE);
}

void EnemyController::SetBossGetAttackAction(std::function<void(int)> action) {
    OnBossGetAttack = std::move(action);
}

void EnemyController::BossGetAttackAction(int damage) {
    if (OnBossGetAttack) OnBossGetAttack(damage);
}
