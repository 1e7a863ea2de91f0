#pragma once
// What a level asks of its unit registry. The units' EnemyController implements it; the level finds it
// on its own root object.
class LevelController;

class UnitRegistry {
public:
    virtual ~UnitRegistry() = default;

    // At level start: the units register in their rooms.
    virtual void Init(LevelController& levelController) = 0;
    // On entering a room: its hostile units start, then its awake non-hostile ones.
    virtual void EnemyEnterState(int roomId) = 0;
    virtual void NotEnemyEnterState(int roomId) = 0;
    // On every room entry: the boss, if any, may summon.
    virtual void BossEnterGame() = 0;
    // After a cleared room that does not win: its units rest.
    virtual void EnemyInThePreviousRoom(int roomId) = 0;
    // On win and on lose: every unit stops acting.
    virtual void DisableAllEnemy() = 0;
    virtual bool HaveBoss() const = 0;
};
