#pragma once
// A unit of a room: one of five states that decide its look, whom it chases and what its touches do.
// Every unit is one of the variants (ground, fly, speaker, summoner), each a subclass of this one. This
// class keeps the state and the rules; how the unit walks is UnitSteering's, what it shows is
// UnitPresentation's, and its hostile list is kept by the level's registry (EnemyController).
#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Template.h"
#include "units/EnemyAnimation.h"
#include "units/EnemyState.h"
#include "units/UnitPresentation.h"
#include "units/UnitStateRoll.h"
#include "units/UnitSteering.h"

#include <functional>
#include <memory>
#include <vector>

class Animator;
class Boss;
class EnemyController;
class GameObject;
class MeshRenderer;
class Rigidbody;
class UnitArena;

class Enemy : public Component {
public:
    static constexpr float TIME_TRANSITION = 0.85f;
    static constexpr float TIME_TRANSITION_ANIMATION = 0.25f;
    static constexpr float TIME_LERP_MATERIAL = 0.15f;
    static constexpr float MAX_SCALE_TRANSFORM = 5.0f;
    static constexpr float MIN_SCALE_TRANSFORM = 0.3f;
    static constexpr float TIME_SCALE_TRANSFORM = 0.3f;
    static constexpr float MAX_MOVEMENT_SPEED = 2.0f;
    static constexpr float MIN_MOVEMENT_SPEED = 0.2f;

    ~Enemy() override;

protected:
    // Abstract: every unit is one of the variants.
    Enemy();

public:
    // The authored parts of a unit, set by whoever builds it (before it wakes).
    struct Setup {
        Animator* animator = nullptr;
        MeshRenderer* skinMeshBody = nullptr;
        GameObject* faceHolder = nullptr;
        Rigidbody* rigidBody = nullptr;
        GameObject* vfxHolder = nullptr;
        Template vfxDead;
        int roomId = 1;
        EnemyStateEnum currentState = EnemyStateEnum::Enemy;
        float currentSpeed = 1.0f;
        float rotateSpeed = 3.0f;
        GameObject* currentFace = nullptr;
        int damageAttack = 10;
        bool isSleep = false;
        GameObject* sleepFaceGO = nullptr;
        std::shared_ptr<Material> sleepMaterial;
        Template sleepVFX;
        std::vector<EnemyState> listOfState;
        std::vector<EnemyAnimation> listOfAnimation;
    };
    void Configure(Setup setup);

    // Normal-level start: first face and colour, and a hostile unit joins its room.
    void InitOfLevel(EnemyController& enemyController);
    // Arena start; the spawner calls StateEnter right after.
    void InitOfSurvival(UnitArena& survivalRoom);
    // The unit stops acting (its room was passed).
    void GetPassed() { SetEnabled(false); }

    // The first record of the state list for this state.
    const EnemyState& FindEnemyState(EnemyStateEnum stateEnum) const;
    void ChangeAnimation(EnemyAnimationEnum ani);
    void ChangeFace(GameObject* face) { _look.ShowFace(face); }
    void ChangeFaceByState(const EnemyState& state);
    void ChangeVFXState(const Template& vfx) { _look.ShowEffect(vfx); }
    void ChangeVFXState(const EnemyState& state);
    // Gives the state effect back to the pool.
    void DropVFX() { _look.DropEffect(); }
    // Asks the pool to keep (or no longer keep) a copy of each effect this unit may show.
    void ReserveEffects(bool reserve) { _look.ReserveEffects(reserve, _sleepVFX, _listOfState, _vfxDead); }
    // Starts a blend of the body colour towards the material that runs until it is stopped.
    void ChangeColorBody(const std::shared_ptr<Material>& material);
    void ChangeColorBodyByState(const EnemyState& enemyState) { ChangeColorBody(enemyState.material); }
    // The staged change: a spin, a colour blend, then the new state. Dropped while asleep or changing.
    void ChangeState(EnemyStateEnum stateEnum);

    ::Animator* GetAnimator() const { return _animator; }
    int RoomId() const { return _roomId; }
    // In a level, the unit also follows that room's hostile list from now on.
    void SetRoomId(int roomId);
    EnemyStateEnum CurrentState() const { return _currentStateEnum; }
    void SetCurrentState(EnemyStateEnum state) { _currentStateEnum = state; }
    float CurrentSpeed() const { return _currentSpeed; }
    void SetCurrentSpeed(float speed) { _currentSpeed = speed; }
    bool IsGetSkilled() const { return _isGetSkilled; }
    void SetIsGetSkilled(bool value) { _isGetSkilled = value; }
    bool IsSleep() const { return _isSleep; }
    // The unit has entered a state (its room's entry, a spawn, waking, a change): until then a placed unit
    // only walks straight on at its placement speed and touches nothing.
    bool Started() const { return _started; }
    // For checks and showcases: what the unit shows and where it is in its routines.
    GameObject* CurrentFace() const { return _look.Face(); }
    GameObject* CurrentVFX() const { return _look.Effect(); }
    MeshRenderer* Body() const { return _skinMeshBody; }
    // Its seat in the roll of live units (see UnitHandle).
    uint32_t HandleSeat() const { return _handleSeat; }
    bool DoneTransition() const { return _doneTransition; }
    bool CanChangeState() const { return _canChangeState; }
    const Vec3& RandomTarget() const { return _randomPosition; }
    const std::vector<EnemyState>& ListOfState() const { return _listOfState; }

    // Virtual operations, in their slot order.
protected:
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    virtual void Movement(const Vec3& direction);
    virtual void Rotate(const Vec3& direction);
    virtual void FindTheNearestEnemy();
    virtual void MoveToBoss();

public:
    // Four units along one of the unit's own axes, drawn at random.
    virtual Vec3 RandomPosition();

protected:
    virtual void MoveRandomDirection();
    // Plays the attack and calls callback half an attack clip later.
    virtual void Attack(std::function<void()> callback);

public:
    // Dies with its effect, sound and vibration (an allied unit's attack landed).
    virtual void GetAttacked();
    // Deactivates the unit; in a level it leaves its room's list.
    virtual void Dead();
    virtual void FirstTimeAppear();
    // The power button.
    virtual void SleepOrAwake();

protected:
    virtual void Sleeping();
    virtual void Awaking();

public:
    // The mute button.
    virtual void OnOffSound();

protected:
    virtual void ChangeScale(const Vec3& targetScale);
    virtual void ChangeSpeed(float deltaSpeed);

public:
    // Volume up: bigger and slower.
    virtual void IncreaseScale(float amount, float deltaSpeed);
    // Volume down: smaller and faster.
    virtual void DecreaseScale(float amount, float deltaSpeed);
    // Re-enters the current state (room entry, waking, spawning) and lets the unit turn.
    virtual void StateEnter();
    // The channel button.
    virtual void ChangeRandomState();

protected:
    virtual void AllyStateUpdate();
    virtual void EnemyStateUpdate();
    virtual void AngryStateUpdate();
    virtual void NeutralStateUpdate();
    virtual void StunStateUpdate();
    // A unit that keeps its room open whatever its state (an audible speaker).
    virtual bool HoldsItsRoom() const { return false; }

    void OnDestroy() override;

    // Room membership, with the unit's tag.
    void AddEnemyToRoom();
    void RemoveEnemyInRoom();
    void MoveToPlayer();
    // Leaves play in the arena: scores, drops to the default layer and is removed 2 seconds later.
    void NeutraliseInArena();
    bool InSurvival() const;
    void SetBodyMaterialAtOnce(const std::shared_ptr<Material>& material);

    // What every physics tick reads comes first, so that a crowd's tick touches little of each unit.
    Rigidbody* _rigidBody = nullptr;
    GameObject* _playerTrans = nullptr;
    EnemyStateEnum _currentStateEnum = EnemyStateEnum::Enemy;
    float _currentSpeed = 1.0f;
    float _rotateSpeed = 3.0f;
    bool _isSleep = false;
    bool _canRotate = false;
    bool _started = false;
    UnitSteering _steering;
    ::Animator* _animator = nullptr;
    MeshRenderer* _skinMeshBody = nullptr;
    GameObject* _faceHolder = nullptr;
    Vec3 _randomPosition{0.0f};
    GameObject* _vfxHolder = nullptr;
    // The face and the state effect shown are kept by the presentation.
    UnitPresentation _look;
    Template _vfxDead;
    int _roomId = 1;
    int _damageAttack = 10;
    bool _isGetSkilled = false;
    GameObject* _sleepFaceGO = nullptr;
    std::shared_ptr<Material> _sleepMaterial;
    Template _sleepVFX;
    std::vector<EnemyState> _listOfState;
    std::vector<EnemyAnimation> _listOfAnimation;
    EnemyController* _enemyController = nullptr;
    UnitArena* _survivalRoom = nullptr;
    RoutineHandle _transitionCoroutine;
    RoutineHandle _matLerpCorutine;
    std::vector<Enemy*>* _listOfEnemyInRoom = nullptr;
    Boss* _boss = nullptr;
    bool _doneTransition = true;
    bool _canChangeState = false;
    uint32_t _handleSeat = 0;

private:
    // Tests draw the channel button's choices without playing them out.
    friend class EnemyTestAccess;

    void StateEnter(const EnemyState& enemyState);
    void JoinOrLeaveRoom(EnemyStateEnum state);
    Routine ChangeStateCoroutine(EnemyState enemyState);
    Routine MaterialLerp(std::shared_ptr<Material> target);
    void StopRecorded(RoutineHandle& routine);
    void CollisionWithPlayer();
    void CollisionWithOtherEnemy(Enemy* other);
    void AttackBoss();
    void FreezeConstrains();
    void WalkStraightOn();
    void MoveTo(const Vec3& point);
    EnemyStateEnum GetRandomEnemyState() { return UnitStateRoll::OtherThan(_currentStateEnum); }
    EnemyStateEnum GetRandomEnemyStateNotAlly() { return UnitStateRoll::AnyButAlly(); }
    EnemyStateEnum GetAllyOrEnemyState() { return UnitStateRoll::AllyOrEnemy(_currentStateEnum); }
    EnemyStateEnum PercentStateRandom() { return UnitStateRoll::Percent(); }
    const EnemyAnimation* FindAnimation(EnemyAnimationEnum ani) const;
};
