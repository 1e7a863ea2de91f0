#pragma once
// A normal level: builds its rooms, starts each room when the player arrives, decides after a cleared
// room whether the level is won or the player moves on, switches the contact between the player and the
// units, and puts the player and the units to rest when the level is won or lost.
#include "game/EventCallback.h"
#include "level/Room.h"
#include "platform/Component.h"

#include <vector>

class PathFollow;
class PlayerController;
class UnitRegistry;

class LevelController : public Component {
public:
    // Scene wiring by the level's template.
    void Setup(PathFollow* pathFollow, UnitRegistry* enemyController, int amountRoom, int powerButtonCount);

    // Scene wiring: the way the player faces at the first path point.
    void SetStartYaw(float degrees) { _startYaw = degrees; }
    float StartYaw() const { return _startYaw; }

    // The player reached the current stop point.
    void EnterRoomTrigger();
    // The unit registry saw a room's hostile list become empty.
    void ClearRoomTrigger();
    void EnterRoom();
    void ClearRoom();
    // On a win: the player idles and every unit stops.
    void CompleteLevel();
    // On a loss: the same as a win.
    void LevelLose();

    PathFollow* GetPathFollow() const { return _pathFollow; }
    PlayerController* GetPlayerController() const { return _playerController; }
    UnitRegistry* GetEnemyController() const { return _enemyController; }
    int AmountRoom() const { return _amountRoom; }
    int CurrentRoomIndex() const { return _currentRoomIndex; }
    int PowerButtonCount() const { return _powerButtonCount; }
    // The registry keeps the hostile lists in these records.
    std::vector<Room>& ListOfRoom() { return _listOfRoom; }
    // The room with this id; none when there is no such room.
    Room* FindRoom(int roomId);

    // This level's EnterRoom and ClearRoom while the level is live, else empty.
    EventCallback<> OnEnterRoomAction;
    EventCallback<> OnClearRoomAction;

    // How long the player waits after a cleared room before running on.
    static constexpr float TIME_BEFORE_MOVING = 0.7f;

protected:
    void Start() override;
    void OnDisable() override;

private:
    bool EveryRoomCleared() const;
    void MoveToNextRoom();

    PathFollow* _pathFollow = nullptr;
    UnitRegistry* _enemyController = nullptr;
    PlayerController* _playerController = nullptr;
    int _amountRoom = 1;
    int _currentRoomIndex = 0;
    bool _winRaised = false; // a level is won once, however many clear checks report it
    int _powerButtonCount = 0;
    float _startYaw = 0.0f;
    std::vector<Room> _listOfRoom;
};
