/*
 * Drives one unit, whose current state decides its face, effect, speed, movement in each physics
 * step and what a touch does. Configure wires it, InitOfLevel or InitOfSurvival ties it to a level
 * or the arena, and StateEnter sets it going; until then an awake unit only walks straight on.
 * Later changes pass through ChangeState, whose routine spins the unit before it enters the new
 * state. In a level, entering a state also joins or leaves the room's list, while in the arena a
 * calmed unit scores and is removed. Blows land half an animation after the touch, so their
 * callbacks look again at what may have changed.
 */
#include "units/Enemy.h"

#include "game/Extensions.h"
#include "game/GameFlow.h"
#include "game/UnitLayer.h"
#include "game/UnitTag.h"
#include "level/PlayerController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "services/AudioController.h"
#include "services/VibrationController.h"
#include "units/Boss.h"
#include "units/EnemyController.h"
#include "units/UnitArena.h"
#include "units/UnitEffectPool.h"
#include "units/UnitHandle.h"
#include "units/UnitStateRoll.h"

#include <algorithm>

namespace {
constexpr float NEUTRAL_DISTANCE = 4.0f;
// Counts as having arrived, so a neutral unit stops near its point instead of stepping back and
// forth across it.
constexpr float ARRIVED_DISTANCE = 0.5f;
constexpr float NEUTRALISED_REMOVAL_DELAY = 2.0f;
constexpr float DEAD_VFX_LIFETIME = 1.0f;

using UnitStateRoll::Hostile;
} // namespace

// The seat is held from construction to destruction, so a delayed callback can ask a UnitHandle
// whether the unit still exists.
Enemy::Enemy() : _handleSeat(UnitHandle::Seat(*this)) {}

Enemy::~Enemy() {
    UnitHandle::Leave(_handleSeat);
}

void Enemy::Configure(Setup s) {
    _animator = s.animator;
    _skinMeshBody = s.skinMeshBody;
    _faceHolder = s.faceHolder;
    _rigidBody = s.rigidBody;
    _vfxHolder = s.vfxHolder;
    _vfxDead = std::move(s.vfxDead);
    _roomId = s.roomId;
    _currentStateEnum = s.currentState;
    _currentSpeed = s.currentSpeed;
    _rotateSpeed = s.rotateSpeed;
    _damageAttack = s.damageAttack;
    _isSleep = s.isSleep;
    _sleepFaceGO = s.sleepFaceGO;
    _sleepMaterial = std::move(s.sleepMaterial);
    _sleepVFX = std::move(s.sleepVFX);
    _listOfState = std::move(s.listOfState);
    _listOfAnimation = std::move(s.listOfAnimation);
    // Steering and look are given the members set above, so these calls must stay below the
    // assignments.
    _steering.Attach(Object(), _rigidBody);
    _look.Attach(Object(), {_animator, _skinMeshBody, _faceHolder, _vfxHolder, s.currentFace});
    // A copy made ahead into a stock holds no effects: it reserves them as it is taken, at this point of
    // its build, so the pool's copies wake among the unit's components as for a copy built in play.
    Scene& scene = Object().GetScene();
    if (scene.Stocking()) {
        scene.WhenTaken([this] { ReserveEffects(true); });
        // The effects it will show, so the arena can make their copies ahead too.
        UnitEffectPool::Expect(_sleepVFX);
        for (const EnemyState& state : _listOfState)
            if (state.isHaveVFX) UnitEffectPool::Expect(state.vfx);
        UnitEffectPool::Expect(_vfxDead);
    } else
        ReserveEffects(true);
}

bool Enemy::InSurvival() const {
    return GameFlow::GameMode() == GameMode::Survival;
}

void Enemy::InitOfLevel(EnemyController& enemyController) {
    _enemyController = &enemyController;
    PlayerController* player = enemyController.GetPlayerController();
    _playerTrans = player ? &player->Object() : nullptr;
    _boss = enemyController.GetBoss();
    // The faces are hidden before FirstTimeAppear puts on the one that fits, so no two show
    // together.
    _look.HideAllFaces();
    FirstTimeAppear();
    // Points at the registry's own list instead of a copy, so changes the registry makes to it are
    // seen here. SetRoomId moves the pointer when the room changes.
    _listOfEnemyInRoom = &enemyController.ListEnemyInRoom(_roomId);
}

// The arena has no rooms, so no room list is bound, and sleep is not considered: the unit may
// change state from the start. It is added to the arena last, once its face and player are set.
void Enemy::InitOfSurvival(UnitArena& survivalRoom) {
    _survivalRoom = &survivalRoom;
    _playerTrans = survivalRoom.ArenaPlayer();
    _look.HideAllFaces();
    _canChangeState = true;
    ChangeFace(FindEnemyState(_currentStateEnum).faceGO);
    survivalRoom.AddEnemy(this);
}

void Enemy::SetRoomId(int roomId) {
    _roomId = roomId;
    // Before InitOfLevel there is no registry to ask; the id is then enough, since InitOfLevel
    // looks the list up by it.
    if (_enemyController) _listOfEnemyInRoom = &_enemyController->ListEnemyInRoom(roomId);
}

// Returns a reference into the unit's own list, valid as long as that list is unchanged, or the
// shared empty record when nothing matches. The first match wins.
const EnemyState& Enemy::FindEnemyState(EnemyStateEnum stateEnum) const {
    for (const EnemyState& s : _listOfState)
        if (s.state == stateEnum) return s;
    // The content checker refuses a unit without a record for every state, so play never comes here.
    static const EnemyState none;
    Log::Info("Unit " + Object().name + " has no record for state " +
              std::to_string(static_cast<int>(stateEnum)));
    return none;
}

const EnemyAnimation* Enemy::FindAnimation(EnemyAnimationEnum ani) const {
    for (const EnemyAnimation& a : _listOfAnimation)
        if (a.animationName == ani) return &a;
    return nullptr;
}

void Enemy::ChangeAnimation(EnemyAnimationEnum ani) {
    _look.Play(FindAnimation(ani), TIME_TRANSITION_ANIMATION);
}

// A state without an effect drops the present one, so the last state's effect does not stay on the
// unit.
void Enemy::ChangeVFXState(const EnemyState& state) {
    if (state.isHaveVFX)
        ChangeVFXState(state.vfx);
    else
        DropVFX();
}

void Enemy::ChangeFaceByState(const EnemyState& state) {
    ChangeFace(state.faceGO);
    ChangeVFXState(state);
}

// Blends the body a step further each frame and never ends by itself, so whoever starts it must
// stop it. The material is held by shared_ptr in the routine, which keeps it alive between frames.
Routine Enemy::MaterialLerp(std::shared_ptr<Material> target) {
    while (true) {
        if (target) _look.BlendBody(*target, TIME_LERP_MATERIAL);
        co_await NextFrame();
    }
}

void Enemy::StopRecorded(RoutineHandle& routine) {
    if (routine) StopRoutine(routine);
    // The handle is cleared because other code tests it to learn whether there is something to
    // stop.
    routine = RoutineHandle();
}

void Enemy::ChangeColorBody(const std::shared_ptr<Material>& material) {
    // Two blends at once would pull the body towards different materials, so the old one goes
    // first.
    if (_matLerpCorutine) StopRoutine(_matLerpCorutine);
    _matLerpCorutine = StartRoutine(MaterialLerp(material));
}

void Enemy::SetBodyMaterialAtOnce(const std::shared_ptr<Material>& material) {
    if (material) _look.SetBody(*material);
}

void Enemy::ChangeState(EnemyStateEnum stateEnum) {
    // A sleeping unit and one still in its transition ignore the request: a second change during
    // the spin is dropped, not queued.
    if (!_canChangeState || !_doneTransition) return;
    if (_transitionCoroutine) StopRoutine(_transitionCoroutine);
    _transitionCoroutine = StartRoutine(ChangeStateCoroutine(FindEnemyState(stateEnum)));
}

// Takes the record by value, so the routine owns it across its waits. The unit stands still and
// spins for half of TIME_TRANSITION, blends its colour for a quarter, then enters the state. If
// TIME_TRANSITION were 1 second, the blend would start at 0.5 and the state at 0.75.
Routine Enemy::ChangeStateCoroutine(EnemyState enemyState) {
    _doneTransition = false;
    _currentSpeed = 0.0f;
    ChangeAnimation(EnemyAnimationEnum::Spin_Transition);
    co_await Wait(TIME_TRANSITION * 0.5f);
    ChangeColorBodyByState(enemyState);
    co_await Wait(TIME_TRANSITION * 0.25f);
    // The blend would otherwise run on for good after the change.
    StopRecorded(_matLerpCorutine);
    StateEnter(enemyState);
    _doneTransition = true;
}

void Enemy::StateEnter(const EnemyState& record) {
    _started = true;
    // The new state is passed along because _currentStateEnum still holds the old one until
    // further down.
    if (!InSurvival()) JoinOrLeaveRoom(record.state);
    // The point is drawn once on entry; NeutralStateUpdate then walks to it and stops there.
    if (record.state == EnemyStateEnum::Neutral) _randomPosition = RandomPosition();
    AudioController::PlaySound(UnitStateRoll::EnterSound(record.state), 1.0f, 1.0f);
    ChangeFaceByState(record);
    ChangeAnimation(record.animationName);
    _currentStateEnum = record.state;
    // Gives back the speed that the transition set to 0. It also replaces whatever ChangeSpeed had
    // added or taken.
    _currentSpeed = record.speed;
}

void Enemy::JoinOrLeaveRoom(EnemyStateEnum state) {
    // A unit that holds its room whatever its state stays listed: leaving the list for a moment would
    // report the room cleared on entry.
    if (Hostile(state) || HoldsItsRoom())
        AddEnemyToRoom();
    else
        RemoveEnemyInRoom();
}

void Enemy::StateEnter() {
    StateEnter(FindEnemyState(_currentStateEnum));
    _canRotate = true;
}

Vec3 Enemy::RandomPosition() {
    const GameObject& o = Object();
    // One of four directions relative to the unit's facing is drawn. A unit at the origin whose
    // right is (1, 0, 0) may get (4, 0, 0).
    Vec3 axes[] = {o.Forward(), -o.Forward(), o.Right(), -o.Right()};
    return o.Position() + axes[Random::Range(0, 4)] * NEUTRAL_DISTANCE;
}

void Enemy::FirstTimeAppear() {
    const EnemyState& record = FindEnemyState(_currentStateEnum);
    // A sleeping unit does not join its room here, whatever its state; it joins on waking if that
    // state is hostile. ChangeState stays barred until then. The body keeps the material of its
    // state, and only face, effect and animation show the sleep.
    if (_isSleep) {
        _canChangeState = false;
        ChangeFace(_sleepFaceGO);
        ChangeVFXState(_sleepVFX);
        SetBodyMaterialAtOnce(record.material);
        ChangeAnimation(EnemyAnimationEnum::Sleep);
        return;
    }
    _canChangeState = true;
    ChangeFace(record.faceGO);
    SetBodyMaterialAtOnce(record.material);
    ChangeAnimation(EnemyAnimationEnum::Idle);
    if (Hostile(_currentStateEnum)) AddEnemyToRoom();
}

void Enemy::ChangeRandomState() {
    EnemyStateEnum s;
    if (InSurvival()) {
        s = GetRandomEnemyStateNotAlly();
        // In the arena a roll that is not hostile takes the unit out of play: it scores now and
        // vanishes after the delay.
        if (!Hostile(s)) NeutraliseInArena();
    } else if (GameFlow::CurrentLevelId() == 2) {
        s = GetAllyOrEnemyState();
    } else {
        s = GetRandomEnemyState();
    }
    ChangeState(s);
    AudioController::PlaySound(SoundClips::SwitchState, 1.0f, 1.0f);
}

// Shared by a calming roll and by sleep in the arena. The unit stays in view for two more seconds,
// then Dead switches it off without touching a room list.
void Enemy::NeutraliseInArena() {
    GameFlow::UpdateScore(1);
    Object().SetLayer(UnitLayer::DEFAULT_LAYER);
    Invoke([this] { Dead(); }, NEUTRALISED_REMOVAL_DELAY);
}

// Without a registry only the tag is set, which is what an ally's touch looks for in
// OnCollisionEnter.
void Enemy::AddEnemyToRoom() {
    if (_enemyController)
        _enemyController->JoinRoom(*this);
    else
        Object().SetTag(UnitTag::ENEMY_TAG);
}

void Enemy::RemoveEnemyInRoom() {
    if (_enemyController)
        _enemyController->LeaveRoom(*this);
    else
        Object().SetTag(UnitTag::NOT_ENEMY_TAG);
}

void Enemy::FixedUpdate() {
    if (_isSleep) return;
    // Set on the first StateEnter. Until then the state is not acted on, so a hostile unit does
    // not seek the player yet.
    if (!_started) {
        WalkStraightOn();
        return;
    }
    switch (_currentStateEnum) {
    case EnemyStateEnum::Enemy:
        EnemyStateUpdate();
        break;
    case EnemyStateEnum::Ally:
        AllyStateUpdate();
        break;
    case EnemyStateEnum::Angry:
        AngryStateUpdate();
        break;
    case EnemyStateEnum::Stun:
        StunStateUpdate();
        break;
    case EnemyStateEnum::Neutral:
        NeutralStateUpdate();
        break;
    }
}

void Enemy::WalkStraightOn() {
    Vec3 ahead;
    if (_currentSpeed > 0.0f && _steering.Ahead(ahead)) Movement(ahead);
}

void Enemy::EnemyStateUpdate() {
    MoveToPlayer();
}
void Enemy::AngryStateUpdate() {
    MoveToPlayer();
}
// A stunned unit takes no step, whatever speed its record gives.
void Enemy::StunStateUpdate() {}
void Enemy::NeutralStateUpdate() {
    MoveRandomDirection();
}

// In a boss level allies head for the boss and do not seek other units, though touching an enemy
// on the way still starts an attack.
void Enemy::AllyStateUpdate() {
    if (_enemyController && _enemyController->HaveBoss())
        MoveToBoss();
    else
        FindTheNearestEnemy();
}

void Enemy::Movement(const Vec3& direction) {
    _steering.Step(direction, _currentSpeed);
    Rotate(direction);
}

void Enemy::Rotate(const Vec3& direction) {
    // The turn is held back until StateEnter or Awaking allows it; the step itself is not.
    if (_canRotate) _steering.Turn(direction, _rotateSpeed);
}

void Enemy::MoveTo(const Vec3& point) {
    Vec3 d;
    if (_steering.Towards(point, d)) Movement(d);
}

void Enemy::MoveToPlayer() {
    if (_playerTrans) MoveTo(_playerTrans->Position());
}

void Enemy::MoveToBoss() {
    if (_boss) MoveTo(_boss->Object().Position());
}

void Enemy::FindTheNearestEnemy() {
    if (!_listOfEnemyInRoom) return;
    Enemy* candidate = _steering.Nearest(*this, *_listOfEnemyInRoom);
    // An ally that holds its room stays on the list, so the search must not send it towards
    // itself.
    if (candidate && candidate != this) MoveTo(candidate->Object().Position());
}

void Enemy::MoveRandomDirection() {
    if (!_steering.Within(_randomPosition, ARRIVED_DISTANCE)) MoveTo(_randomPosition);
}

// Plays the attack and runs the callback halfway through its clip: a clip of 1.2 seconds strikes
// after 0.6. Without a record or clip the length is 0 and the callback gets no delay.
void Enemy::Attack(std::function<void()> callback) {
    const EnemyAnimation* record = FindAnimation(EnemyAnimationEnum::Attack);
    float length = record && record->animationClip ? record->animationClip->Length() : 0.0f;
    ChangeAnimation(EnemyAnimationEnum::Attack);
    StartRoutine(Extensions::DelayCallBackByTime(std::move(callback), length * 0.5f));
}

void Enemy::OnCollisionEnter(const Collision& collision) {
    // A unit waiting for its room fights nobody and touches nobody.
    if (_isSleep || !_started) return;
    switch (_currentStateEnum) {
    case EnemyStateEnum::Enemy:
    case EnemyStateEnum::Angry:
        if (collision.layer == UnitLayer::PLAYER_LAYER) CollisionWithPlayer();
        break;
    case EnemyStateEnum::Ally: {
        // The tag is tested before the component is fetched, so an ally strikes only units tagged
        // as enemies. Anything else it touches matters only if it is on the boss layer.
        Enemy* other = collision.tag == UnitTag::ENEMY_TAG && collision.other
                           ? collision.other->GetComponent<Enemy>()
                           : nullptr;
        if (other)
            CollisionWithOtherEnemy(other);
        else if (collision.layer == UnitLayer::BOSS_LAYER)
            AttackBoss();
        break;
    }
    case EnemyStateEnum::Stun:
    case EnemyStateEnum::Neutral:
        break;
    }
}

void Enemy::FreezeConstrains() {
    _steering.FreezeUpright();
}

void Enemy::CollisionWithPlayer() {
    FreezeConstrains();
    PlayerController* player = _playerTrans ? _playerTrans->GetComponent<PlayerController>() : nullptr;
    // The remote is disabled at the touch, not when the blow lands half an animation later.
    if (player) player->DisableRemote();
    // Read at the touch and captured by value, so the ending fits the mode in which the blow
    // began.
    bool survival = InSurvival();
    Attack([survival, player] {
        // The level or run already ended while the blow swung (won, or lost to another unit's touch): the
        // player is at rest, and one level or run ends once.
        if (player && player->State() == PlayerState::Idle) return;
        if (survival)
            GameFlow::EndSurvivalEvent();
        else
            GameFlow::LoseGameEvent();
    });
}

void Enemy::CollisionWithOtherEnemy(Enemy* other) {
    // Holds a handle instead of a pointer, since the target can be gone before the callback runs.
    Attack([this, target = UnitHandle::Of(*other)] {
        // The other unit may have been freed while the attack swung.
        if (Enemy* struck = target.Get()) struck->GetAttacked();
        ChangeAnimation(EnemyAnimationEnum::Normal_Walk);
    });
}

void Enemy::AttackBoss() {
    Attack([this] {
        // In a boss level the hook leads to Boss::DealDamage, which may fell the boss within this
        // call. IsDead is therefore asked afterwards: each blow starts the next one until the boss
        // is dead.
        if (_enemyController) _enemyController->BossGetAttackAction(_damageAttack);
        if (_boss && !_boss->IsDead()) AttackBoss();
        ChangeAnimation(EnemyAnimationEnum::Idle);
        AudioController::PlaySound(SoundClips::Attack, 1.0f, 1.0f);
    });
}

void Enemy::GetAttacked() {
    // Two allies may land on the same unit; the second blow finds it gone and must not clear its room again.
    if (!Object().ActiveInHierarchy()) return;
    // Dead only deactivates the object, so its position and scale can still be read for the effect
    // below.
    Dead();
    if (_vfxDead.Valid())
        UnitEffectPool::Get(Object().GetScene())
            .PlayOnce(_vfxDead, Object().Position() + Vec3(0, 1, 0), Object().LocalScale(),
                      DEAD_VFX_LIFETIME);
    AudioController::PlaySound(SoundClips::Death, 1.0f, 1.0f);
    VibrationController::VibrateShort();
}

void Enemy::Dead() {
    Object().SetActive(false);
    // Only a level keeps room lists; in the arena the unit was already scored when it was calmed.
    if (!InSurvival()) RemoveEnemyInRoom();
}

void Enemy::SleepOrAwake() {
    _isSleep = !_isSleep;
    if (!_isSleep)
        Awaking();
    else
        Sleeping();
    AudioController::PlaySound(SoundClips::TurnOffOn, 1.0f, 1.0f);
}

void Enemy::Sleeping() {
    // A change that is still spinning would finish into an awake face and a room count on a sleeping unit.
    StopRecorded(_transitionCoroutine);
    // The stopped routine can no longer set this itself, and ChangeState would refuse every change
    // after waking.
    _doneTransition = true;
    _canChangeState = false;
    ChangeFace(_sleepFaceGO);
    ChangeVFXState(_sleepVFX);
    // This blend keeps running while the unit sleeps, until Awaking replaces it with the one for
    // its state.
    ChangeColorBody(_sleepMaterial);
    ChangeAnimation(EnemyAnimationEnum::Sleep);
    // Putting a unit to sleep in the arena counts as calming it, with the score and the delayed
    // removal. In a level it only leaves its room and can be woken again.
    if (InSurvival())
        NeutraliseInArena();
    else
        RemoveEnemyInRoom();
}

// Returns the unit to the state it had when it fell asleep. StateEnter restores the face, speed
// and effect of that state and puts a hostile unit back on its room's list.
void Enemy::Awaking() {
    _canChangeState = true;
    _canRotate = true;
    DropVFX();
    const EnemyState& record = FindEnemyState(_currentStateEnum);
    ChangeColorBody(record.material);
    StateEnter(record);
}

void Enemy::OnOffSound() {
    AudioController::PlaySound(SoundClips::SwitchState, 1.0f, 1.0f);
}

void Enemy::ChangeScale(const Vec3& targetScale) {
    // Each axis is clamped on its own, so repeated growing or shrinking stops at the limits.
    _look.SquashAndGrow(glm::clamp(targetScale, Vec3(MIN_SCALE_TRANSFORM), Vec3(MAX_SCALE_TRANSFORM)),
                        TIME_SCALE_TRANSFORM);
}

void Enemy::ChangeSpeed(float deltaSpeed) {
    _currentSpeed = std::clamp(_currentSpeed + deltaSpeed, MIN_MOVEMENT_SPEED, MAX_MOVEMENT_SPEED);
}

void Enemy::IncreaseScale(float amount, float deltaSpeed) {
    ChangeScale(Object().LocalScale() + Vec3(amount));
    ChangeSpeed(-deltaSpeed);
    AudioController::PlaySound(SoundClips::Enlarge, 1.0f, 1.0f);
}

void Enemy::DecreaseScale(float amount, float deltaSpeed) {
    ChangeScale(Object().LocalScale() - Vec3(amount));
    ChangeSpeed(deltaSpeed);
    AudioController::PlaySound(SoundClips::Minimize, 1.0f, 1.0f);
}

void Enemy::OnDestroy() {
    // The effect follows the unit from the pool: it must not keep following a freed object.
    DropVFX();
    // Undoes the reservation made in Configure, or for a stocked copy at the moment it was taken.
    ReserveEffects(false);
    // A tween still aimed at this object would go on changing it after it is freed.
    Tweens::Kill(&Object());
}
