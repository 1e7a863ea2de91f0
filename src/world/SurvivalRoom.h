#pragma once
// The survival arena: places the player at its spot, wires the three bosses, keeps the score with its
// landmarks (more bosses, shorter intervals, summoners, angry units) and a random skill every ten points,
// starts and ends a run, and clears every summoned unit a second after a run ends.
#include "platform/Component.h"
#include "units/UnitArena.h"

#include <functional>
#include <map>
#include <vector>

class Boss;
class Enemy;
class PlayerController;

class SurvivalRoom : public Component, public UnitArena {
public:
    static constexpr int SCORE_FOR_UNLOCK_SKILL = 10;
    // Summons stocked per frame between runs.
    static constexpr int STOCKED_PER_FRAME = 4;
    // Copies of each effect the arena's summons show, made ahead (the bot's crowds reach 17 at once).
    static constexpr int EFFECTS_STOCKED = 20;
    // The units of a run are removed this long after it ends.
    static constexpr float DESTROY_ENEMY_DELAY = 1.0f;
    // The score landmarks, in the order they come.
    static constexpr int BOSS_LEFT_SCORE = 10;
    static constexpr int BOSS_RIGHT_SCORE = 25;
    static constexpr int REDUCE_TIME_SCORE = 40;
    static constexpr int SUMMONER_SCORE = 65;
    static constexpr int ANGRY_SCORE = 90;
    static constexpr float REDUCE_TIME_FACTOR = 0.5f;
    // A unit out of play this long during a run is removed, so a long run does not pile up units.
    static constexpr float OUT_OF_PLAY_LIFETIME = 5.0f;

    // Scene wiring by the arena's template: the bosses (middle, left, right), the power-button count and
    // the player's spot.
    void Setup(Boss* bossMid, Boss* bossLeft, Boss* bossRight, int powerButtonCount, GameObject* spawnTrans);

    // Handlers of the game's survival events.
    void StartSurvival();
    void EndSurvival();
    void UpdateScore(int amount);
    // Destroys every unit summoned here, those already out of play too, and empties the list.
    void DestroyAllEnemy();

    // UnitArena.
    void AddEnemy(Enemy* enemy) override;
    GameObject* ArenaPlayer() const override;
    GameObject& ArenaObject() override { return Object(); }

    int PowerButtonCount() const { return _powerButtonCount; }
    PlayerController* GetPlayerController() const { return _playerController; }
    int Score() const { return _score; }
    bool Running() const { return _running; }
    Boss* BossMid() const { return _boss_Mid; }
    Boss* BossLeft() const { return _boss_Left; }
    Boss* BossRight() const { return _boss_Right; }
    const std::vector<Enemy*>& ListOfEnemy() const { return _listOfEnemy; }
    // The landmarks that have fired in this arena, in order.
    const std::vector<int>& LandmarksReached() const { return _landmarksReached; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FillScoreMarks();
    void BossLeftSpawning();
    void BossRightSpawning();
    void BossLeftAndRightReduceTimeSpawn();
    void BossMidSpawnUnitCanSummon();
    void AllBossSpawnAngryUnit();
    void Subscribe(bool on);
    void RemoveLongOutOfPlay();

    Boss* _boss_Mid = nullptr;
    Boss* _boss_Left = nullptr;
    Boss* _boss_Right = nullptr;
    int _powerButtonCount = 0;
    GameObject* _spawnTrans = nullptr;
    std::map<int, std::function<void()>> _dictScoreMark;
    std::vector<Enemy*> _listOfEnemy;
    std::vector<double> _outOfPlaySince; // beside each unit of the list; negative while it is in play
    PlayerController* _playerController = nullptr;
    int _score = 0;
    bool _running = false;
    bool _subscribed = false;
    std::vector<int> _landmarksReached;
};
