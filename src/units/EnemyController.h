#pragma once
// A level's unit registry: every unit of the level, the hostile list of each room (kept in the level's
// rooms), room entry and passed rooms, the one music of all speaker units, and the boss damage hook.
#include "level/UnitRegistry.h"
#include "platform/Component.h"

#include <functional>
#include <memory>
#include <vector>

class AudioCase;
class Boss;
class Enemy;
class LevelController;
class PlayerController;
class SpeakerEnemy;

class EnemyController : public Component, public UnitRegistry {
public:
    // Scene wiring: the units in authored order, and the boss if the level has one.
    void Setup(std::vector<Enemy*> listOfEnemy, bool haveBoss, Boss* boss);

    void Init(LevelController& levelController) override;
    // The hostile list of the room with that id.
    std::vector<Enemy*>& ListEnemyInRoom(int id);
    // Room membership as the units ask for it, with their tags: a unit that turns hostile joins its room's
    // list, or, when the player has passed its room, the list of the room in play (and acts again if it
    // was at rest there); a unit that calms down, sleeps or dies leaves its list.
    void JoinRoom(Enemy& enemy);
    void LeaveRoom(Enemy& enemy);
    void AddEnemyToRoom(int roomId, Enemy* enemy);
    // Leaves the list; a level without boss hears of a room that is now empty.
    void RemoveEnemyInRoom(int roomId, Enemy* enemy);
    int CountEnemyInRoom(int roomId);
    // The room a unit of roomId joins when it turns hostile: its own, unless the player has passed it;
    // then the room being played (or, while the player walks on, the next one).
    int RoomToJoin(int roomId) const;
    bool RoomPassed(int roomId) const;
    // False once the level is won or lost: its units are at rest for good.
    bool LevelInPlay() const { return !_levelEnded; }
    void EnemyEnterState(int roomId) override;
    void NotEnemyEnterState(int roomId) override;
    void BossEnterGame() override;
    void EnemyInThePreviousRoom(int roomId) override;
    void DisableAllEnemy() override;
    bool HaveBoss() const override { return _haveBoss; }

    // A speaker whose sound is on joins; the music starts again if it had stopped.
    void PlayMusicEnemySpeaker(SpeakerEnemy* speakerEnemy);
    // A speaker that fell silent or died leaves; the music fades out when none is left.
    void StopMusicEnemySpeaker(SpeakerEnemy* speakerEnemy);
    void SetBossGetAttackAction(std::function<void(int)> action);
    void BossGetAttackAction(int damage);

    std::vector<Enemy*>& ListOfEnemy() { return _listOfEnemy; }
    Boss* GetBoss() const { return _boss; }
    PlayerController* GetPlayerController() const { return _playerController; }
    // The speaker music stream; none when the level started without speakers.
    const std::shared_ptr<AudioCase>& SpeakerMusic() const { return _speakerMusic; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SoundOfEnemySpeaker();
    int RoomInPlay() const;
    void ClearIfEmpty(int roomId);

    std::vector<Enemy*> _listOfEnemy;
    bool _haveBoss = false;
    Boss* _boss = nullptr;
    LevelController* _levelController = nullptr;
    PlayerController* _playerController = nullptr;
    std::vector<SpeakerEnemy*> _listOfSpeaker;
    std::shared_ptr<AudioCase> _speakerMusic;
    std::function<void(int)> OnBossGetAttack;
    std::vector<Enemy*> _strayRoom;
    std::vector<Enemy*> _walk;
    std::vector<int> _passedRooms;
    bool _levelEnded = false;
};
