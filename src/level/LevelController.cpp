/*
 * Runs a level as rooms numbered from 1, driven by two callbacks that are set in Start and emptied
 * in OnDisable. Entering a room turns on contact, puts the player in the playing state and wakes
 * that room's units through the registry. Clearing one either raises the win event or, after a
 * wait, sends the player running on. The win and lose events both end in CompleteLevel.
 */
#include "level/LevelController.h"

#include "game/Extensions.h"
#include "game/GameFlow.h"
#include "game/UnitLayer.h"
#include "game/UnitTag.h"
#include "level/LevelServices.h"
#include "level/PathFollow.h"
#include "level/PlayerController.h"
#include "level/UnitRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

// Must run before Start, which builds the rooms from this count and calls Init on these two
// objects. The pointers are held without ownership.
void LevelController::Setup(PathFollow* pathFollow, UnitRegistry* enemyController, int amountRoom,
                            int powerButtonCount) {
    _pathFollow = pathFollow;
    _enemyController = enemyController;
    _amountRoom = amountRoom;
    _powerButtonCount = powerButtonCount;
}

void LevelController::Start() {
    if (GameObject* player = Scene::Current().FindWithTag(UnitTag::PLAYER_TAG))
        _playerController = player->GetComponent<PlayerController>();
    // A level without a player still runs: later uses of the player are guarded by null checks.
    if (!_playerController) Log::Info("Level " + Object().name + " found no player");
    _listOfRoom.clear();
    // Ids run from 1, so three rooms get 1, 2 and 3. The records must exist before the registry's
    // Init below, as it keeps its hostile lists in them.
    for (int id = 1; id <= _amountRoom; ++id)
        _listOfRoom.emplace_back(id, std::vector<Enemy*>());
    if (_pathFollow) _pathFollow->Init();
    if (_playerController) _playerController->InitOfLevel(*this);
    if (_enemyController) _enemyController->Init(*this);
    // Set after the Init calls, so on a first start a trigger raised during them finds an empty
    // callback and does nothing.
    OnEnterRoomAction = EventCallback<>(this, &LevelController::EnterRoom);
    OnClearRoomAction = EventCallback<>(this, &LevelController::ClearRoom);
    GameFlow::OnStartGameEvent.Subscribe(OnEnterRoomAction);
    GameFlow::SubscribeOnWinGameEvent(GameFlow::Action(this, &LevelController::CompleteLevel));
    GameFlow::SubscribeOnLoseGameEvent(GameFlow::Action(this, &LevelController::LevelLose));
}

void LevelController::OnDisable() {
    // The callback itself is passed here, so this must come before it is emptied below.
    GameFlow::OnStartGameEvent.Unsubscribe(OnEnterRoomAction);
    GameFlow::UnsubscribeOnWinGameEvent(GameFlow::Action(this, &LevelController::CompleteLevel));
    GameFlow::UnsubscribeOnLoseGameEvent(GameFlow::Action(this, &LevelController::LevelLose));
    OnEnterRoomAction = EventCallback<>();
    OnClearRoomAction = EventCallback<>();
    _listOfRoom.clear();
    // The player outlives the level: it must not walk a path that is gone.
    if (_playerController) _playerController->LeaveLevel(*this);
}

void LevelController::EnterRoomTrigger() {
    if (OnEnterRoomAction) OnEnterRoomAction();
}

void LevelController::ClearRoomTrigger() {
    if (OnClearRoomAction) OnClearRoomAction();
}

Room* LevelController::FindRoom(int roomId) {
    // The pointer leads into the vector, so it must not be kept past OnDisable or another Start,
    // which clear the list.
    for (Room& room : _listOfRoom)
        if (room.roomId == roomId) return &room;
    return nullptr;
}

void LevelController::EnterRoom() {
    Log::Info("Enter Room");
    LevelServices::SetPlayerUnitContact(true);
    // The index is 0 before the first entry and stops at the room count. It must move before the
    // registry calls below, which take the new room's number.
    if (_currentRoomIndex < _amountRoom) ++_currentRoomIndex;
    if (_playerController) _playerController->ChangeState(PlayerState::Playing);
    if (_pathFollow) _pathFollow->ChangeStopPoint();
    if (!_enemyController) return;
    _enemyController->EnemyEnterState(_currentRoomIndex);
    _enemyController->NotEnemyEnterState(_currentRoomIndex);
    _enemyController->BossEnterGame();
}

bool LevelController::EveryRoomCleared() const {
    // Looks at every room, not just the current one, so hostile units waiting in a later room hold
    // back the win. A level with no rooms counts as cleared.
    for (const Room& room : _listOfRoom)
        if (!room.listOfEnemyInRoom.empty()) return false;
    return true;
}

void LevelController::ClearRoom() {
    Log::Info("Clear Room");
    // Switched off before the outcome is decided, so it holds for a win and for the run to the
    // next room alike.
    LevelServices::SetPlayerUnitContact(false);
    bool haveBoss = _enemyController && _enemyController->HaveBoss();
    if (!haveBoss && EveryRoomCleared()) {
        // A room entered with no hostile unit reports cleared from each of its entry checks.
        if (!_winRaised) {
            // Set before the event is raised, so a clear report coming from inside a win handler
            // cannot raise it again.
            _winRaised = true;
            GameFlow::WinGameEvent();
        }
        return;
    }
    if (_playerController) _playerController->DisableRemote();
    // The last room's clearing is the win, which has its own sound.
    LevelServices::PlayRoomClearedSound();
    // Started on this level, so a retry or a mode change during the wait drops it with the level.
    StartRoutine(Extensions::DelayCallBackByTime([this] { MoveToNextRoom(); }, TIME_BEFORE_MOVING));
    if (_enemyController) _enemyController->EnemyInThePreviousRoom(_currentRoomIndex);
}

// Called 0.7 seconds after a room is cleared; an empty OnClearRoomAction shows that OnDisable has
// run meanwhile.
void LevelController::MoveToNextRoom() {
    // A level replaced in this very frame is still here until the frame ends: it must not move the player.
    if (!OnClearRoomAction || Object().IsDestroyed()) return;
    if (_playerController) _playerController->ChangeState(PlayerState::Moving);
    LevelServices::PlayRunSound();
}

void LevelController::CompleteLevel() {
    if (_playerController) _playerController->ChangeState(PlayerState::Idle);
    if (_enemyController) _enemyController->DisableAllEnemy();
}

void LevelController::LevelLose() {
    CompleteLevel();
}
