#include "units/Enemy.h"

#include "game/Extensions.h"
#include "game/GameController.h"
#include "game/UnitLayer.h"
#include "game/UnitTag.h"
#include "level/PlayerController.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "services/AudioController.h"
#include "services/VibrationController.h"
#include "units/Boss.h"
#include "units/EnemyController.h"
#include "units/UnitArena.h"
#include "units/UnitEffectPool.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float NEUTRAL_DISTANCE = 4.0f;
constexpr float ARRIVED_DISTANCE = 0.5f;
constexpr float NEUTRALISED_REMOVAL_DELAY = 2.0f;
constexpr float DEAD_VFX_LIFETIME = 1.0f;
// Death poofs of one colour kept ready: a few units of a look may fall within the same second.
constexpr int DEATHS_AT_ONCE = 4;
constexpr float SQUASH = 0.7f;

bool Hostile(EnemyStateEnum s) {
    return s == EnemyStateEnum::Enemy || s == EnemyStateEnum::Angry;
}

SoundClips EnterSound(EnemyStateEnum s) {
    switch (s) {
    case EnemyStateEnum::Enemy:
        return SoundClips::Enemy;
    case EnemyStateEnum::Ally:
        return SoundClips::Ally;
    case EnemyStateEnum::Angry:
        return SoundClips::Angry;
    case EnemyStateEnum::Stun:
        return SoundClips::Stun;
    case EnemyStateEnum::Neutral:
        return SoundClips::Neutral;
    }
    return SoundClips::Enemy;
}

// A unit vector from a to b, or none when they coincide.
bool Towards(const Vec3& a, const Vec3& b, Vec3& out) {
    Vec3 d = b - a;
    float len = glm::length(d);
    if (len < 1e-5f) return false;
    out = d / len;
    return true;
}
} // namespace

Enemy::~Enemy() = default;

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
    _currentFace = s.currentFace;
    _damageAttack = s.damageAttack;
    _isSleep = s.isSleep;
    _sleepFaceGO = s.sleepFaceGO;
    _sleepMaterial = std::move(s.sleepMaterial);
    _sleepVFX = std::move(s.sleepVFX);
    _listOfState = std::move(s.listOfState);
    _listOfAnimation = std::move(s.listOfAnimation);
    // A copy made ahead into a stock holds no effects: it reserves them as it is taken, at this point of
    // its build, so the pool's copies wake among the unit's components as for a copy built in play.
    Scene& scene = Object().GetScene();
    if (scene.Stocking()) {
        scene.WhenTaken([this] { ReserveEffects(true); });
        ForEachEffectKind([](const Template& kind) { UnitEffectPool::Expect(kind); });
    } else
        ReserveEffects(true);
}

void Enemy::ReserveEffects(bool reserve) {
    UnitEffectPool* pool =
        reserve ? &UnitEffectPool::Get(Object().GetScene()) : UnitEffectPool::Find(Object().GetScene());
    if (!pool) return;
    ForEachEffectKind([&](const Template& kind) {
        if (&kind == &_vfxDead)
            reserve ? pool->Reserve(kind, DEATHS_AT_ONCE) : pool->Release(kind);
        else
            reserve ? pool->Reserve(kind, std::numeric_limits<int>::max()) : pool->Release(kind);
    });
}

template <class F> void Enemy::ForEachEffectKind(F&& f) const {
    // Each kind once, in the order first shown: the sleep effect, then the states', then the death (a unit
    // comes and goes in play, so this lists nothing on the heap).
    f(_sleepVFX);
    for (size_t i = 0; i < _listOfState.size(); ++i) {
        const EnemyState& s = _listOfState[i];
        bool shown = !s.isHaveVFX || s.vfx.Identity() == _sleepVFX.Identity();
        for (size_t j = 0; j < i && !shown; ++j)
            shown = _listOfState[j].isHaveVFX && _listOfState[j].vfx.Identity() == s.vfx.Identity();
        if (!shown) f(s.vfx);
    }
    f(_vfxDead);
}

bool Enemy::InSurvival() const {
    return GameController::GameMode() == GameMode::Survival;
}

void Enemy::InitOfLevel(EnemyController& enemyController) {
    _enemyController = &enemyController;
    PlayerController* player = enemyController.GetPlayerController();
    _playerTrans = player ? &player->Object() : nullptr;
    _boss = enemyController.GetBoss();
    HideAllFaces();
    FirstTimeAppear();
    _listOfEnemyInRoom = &enemyController.ListEnemyInRoom(_roomId);
}

void Enemy::InitOfSurvival(UnitArena& survivalRoom) {
    _survivalRoom = &survivalRoom;
    _playerTrans = survivalRoom.ArenaPlayer();
    HideAllFaces();
    _canChangeState = true;
    ChangeFace(FindEnemyState(_currentStateEnum).faceGO);
    survivalRoom.AddEnemy(this);
}

void Enemy::GetPassed() {
    SetEnabled(false);
}

void Enemy::HideAllFaces() {
    if (!_faceHolder) return;
    for (GameObject* face : _faceHolder->Children())
        face->SetActive(false);
}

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
    const EnemyAnimation* record = FindAnimation(ani);
    if (!record || !record->animationClip || !_animator) return;
    _animator->CrossFade(record->animationClip->Name(), TIME_TRANSITION_ANIMATION);
}

void Enemy::ChangeFace(GameObject* face) {
    if (_currentFace) _currentFace->SetActive(false);
    _currentFace = face;
    if (face) face->SetActive(true);
}

void Enemy::ChangeVFXState(const Template& vfx) {
    DropVFX();
    if (!vfx.Valid() || !_vfxHolder) return;
    _currentVFX = UnitEffectPool::Get(Object().GetScene()).Lend(vfx, *_vfxHolder);
}

void Enemy::DropVFX() {
    if (!_currentVFX) return;
    if (UnitEffectPool* pool = UnitEffectPool::Find(Object().GetScene())) pool->GiveBack(_currentVFX);
    _currentVFX = nullptr;
}

void Enemy::ChangeVFXState(const EnemyState& state) {
    if (state.isHaveVFX) {
        ChangeVFXState(state.vfx);
        return;
    }
    DropVFX();
}

void Enemy::ChangeFaceByState(const EnemyState& state) {
    ChangeFace(state.faceGO);
    ChangeVFXState(state);
}

Routine Enemy::MaterialLerp(std::shared_ptr<Material> target) {
    while (true) {
        if (_skinMeshBody && target) {
            Material& body = _skinMeshBody->MaterialInstance();
            body.Lerp(body, *target, TIME_LERP_MATERIAL);
        }
        co_await NextFrame();
    }
}

void Enemy::ChangeColorBody(const std::shared_ptr<Material>& material) {
    if (_matLerpCorutine) StopRoutine(_matLerpCorutine);
    _matLerpCorutine = StartRoutine(MaterialLerp(material));
}

void Enemy::ChangeColorBodyByState(const EnemyState& enemyState) {
    ChangeColorBody(enemyState.material);
}

void Enemy::SetBodyMaterialAtOnce(const std::shared_ptr<Material>& material) {
    if (!_skinMeshBody || !material) return;
    _skinMeshBody->MaterialInstance().Lerp(*material, *material, 1.0f);
}

void Enemy::ChangeState(EnemyStateEnum stateEnum) {
    if (!_canChangeState || !_doneTransition) return;
    if (_transitionCoroutine) StopRoutine(_transitionCoroutine);
    _transitionCoroutine = StartRoutine(ChangeStateCoroutine(FindEnemyState(stateEnum)));
}

Routine Enemy::ChangeStateCoroutine(EnemyState enemyState) {
    _doneTransition = false;
    _currentSpeed = 0.0f;
    ChangeAnimation(EnemyAnimationEnum::Spin_Transition);
    co_await Wait(TIME_TRANSITION * 0.5f);
    ChangeColorBodyByState(enemyState);
    co_await Wait(TIME_TRANSITION * 0.25f);
    if (_matLerpCorutine) StopRoutine(_matLerpCorutine);
    _matLerpCorutine = RoutineHandle();
    StateEnter(enemyState);
    _doneTransition = true;
}

void Enemy::StateEnter(const EnemyState& record) {
    _started = true;
    bool normal = !InSurvival();
    if (normal) {
        // A unit that holds its room whatever its state stays listed: leaving the list for a moment would
        // report the room cleared on entry.
        if (Hostile(record.state) || HoldsItsRoom())
            AddEnemyToRoom();
        else
            RemoveEnemyInRoom();
    }
    if (record.state == EnemyStateEnum::Neutral) _randomPosition = RandomPosition();
    AudioController::PlaySound(EnterSound(record.state), 1.0f, 1.0f);
    ChangeFaceByState(record);
    ChangeAnimation(record.animationName);
    _currentStateEnum = record.state;
    _currentSpeed = record.speed;
}

void Enemy::StateEnter() {
    StateEnter(FindEnemyState(_currentStateEnum));
    _canRotate = true;
}

Vec3 Enemy::RandomPosition() {
    const GameObject& o = Object();
    Vec3 axes[] = {o.Forward(), -o.Forward(), o.Right(), -o.Right()};
    return o.Position() + axes[Random::Range(0, 4)] * NEUTRAL_DISTANCE;
}

void Enemy::FirstTimeAppear() {
    const EnemyState& record = FindEnemyState(_currentStateEnum);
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
        if (!Hostile(s)) NeutraliseInArena();
    } else if (GameController::CurrentLevelId() == 2) {
        s = GetAllyOrEnemyState();
    } else {
        s = GetRandomEnemyState();
    }
    ChangeState(s);
    AudioController::PlaySound(SoundClips::SwitchState, 1.0f, 1.0f);
}

void Enemy::NeutraliseInArena() {
    GameController::UpdateScore(1);
    Object().SetLayer(UnitLayer::DEFAULT_LAYER);
    Invoke([this] { Dead(); }, NEUTRALISED_REMOVAL_DELAY);
}

EnemyStateEnum Enemy::PercentStateRandom() {
    int r = Random::Range(1, 101);
    if (r <= 20) return EnemyStateEnum::Enemy;
    if (r <= 50) return EnemyStateEnum::Ally;
    if (r <= 60) return EnemyStateEnum::Angry;
    if (r <= 80) return EnemyStateEnum::Stun;
    return EnemyStateEnum::Neutral;
}

EnemyStateEnum Enemy::GetRandomEnemyState() {
    EnemyStateEnum s;
    do
        s = PercentStateRandom();
    while (s == _currentStateEnum);
    return s;
}

EnemyStateEnum Enemy::GetRandomEnemyStateNotAlly() {
    EnemyStateEnum s;
    do
        s = Extensions::RandomEnumValue<EnemyStateEnum>();
    while (s == EnemyStateEnum::Ally);
    return s;
}

EnemyStateEnum Enemy::GetAllyOrEnemyState() {
    return _currentStateEnum == EnemyStateEnum::Ally ? EnemyStateEnum::Enemy : EnemyStateEnum::Ally;
}

void Enemy::AddEnemyToRoom() {
    Object().SetTag(UnitTag::ENEMY_TAG);
    if (!_enemyController) return;
    // A room the player has passed never opens again: a unit turning hostile there (a late summon, a
    // unit woken behind the player) belongs to the room in play, and acts again if it was at rest.
    int room = _enemyController->RoomToJoin(_roomId);
    if (room != _roomId) {
        _roomId = room;
        _listOfEnemyInRoom = &_enemyController->ListEnemyInRoom(room);
        if (_enemyController->LevelInPlay()) SetEnabled(true);
    }
    _enemyController->AddEnemyToRoom(_roomId, this);
}

void Enemy::RemoveEnemyInRoom() {
    Object().SetTag(UnitTag::NOT_ENEMY_TAG);
    if (_enemyController) _enemyController->RemoveEnemyInRoom(_roomId, this);
}

void Enemy::FixedUpdate() {
    if (_isSleep) return;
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
    if (_currentSpeed <= 0.0f) return;
    Vec3 ahead = Object().Forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) < 1e-5f) return;
    Movement(glm::normalize(ahead));
}

void Enemy::EnemyStateUpdate() {
    MoveToPlayer();
}
void Enemy::AngryStateUpdate() {
    MoveToPlayer();
}
void Enemy::StunStateUpdate() {}
void Enemy::NeutralStateUpdate() {
    MoveRandomDirection();
}

void Enemy::AllyStateUpdate() {
    if (_enemyController && _enemyController->HaveBoss())
        MoveToBoss();
    else
        FindTheNearestEnemy();
}

void Enemy::Movement(const Vec3& direction) {
    Vec3 to = Object().Position() + direction * _currentSpeed * Time::FixedDeltaTime();
    if (_rigidBody)
        _rigidBody->MovePosition(to);
    else
        Object().SetPosition(to);
    Rotate(direction);
}

void Enemy::Rotate(const Vec3& direction) {
    if (!_canRotate) return;
    Vec3 flat(direction.x, 0.0f, direction.z);
    if (glm::length(flat) < 1e-5f) return;
    Quat goal = MathUtil::YawRotation(flat.x, flat.z);
    Quat now = Object().Rotation();
    if (glm::dot(now, goal) < 0.0f) goal = -goal;
    // A turn never overshoots its goal nor runs backwards, whatever the look's speed says.
    float t = std::clamp(_rotateSpeed * Time::DeltaTime(), 0.0f, 1.0f);
    Quat turned = glm::normalize(glm::lerp(now, goal, t));
    if (_rigidBody)
        _rigidBody->MoveRotation(turned);
    else
        Object().SetRotation(turned);
}

void Enemy::MoveToPlayer() {
    if (!_playerTrans) return;
    Vec3 d;
    if (Towards(Object().Position(), _playerTrans->Position(), d)) Movement(d);
}

void Enemy::MoveToBoss() {
    if (!_boss) return;
    Vec3 d;
    if (Towards(Object().Position(), _boss->Object().Position(), d)) Movement(d);
}

void Enemy::FindTheNearestEnemy() {
    if (!_listOfEnemyInRoom || _listOfEnemyInRoom->empty()) return;
    const Vec3 here = Object().Position();
    Enemy* candidate = _listOfEnemyInRoom->front();
    float best = glm::distance(here, candidate->Object().Position());
    for (Enemy* e : *_listOfEnemyInRoom) {
        if (e == this) continue;
        float d = glm::distance(here, e->Object().Position());
        if (d < best) {
            best = d;
            candidate = e;
        }
    }
    Vec3 dir;
    if (candidate != this && Towards(here, candidate->Object().Position(), dir)) Movement(dir);
}

void Enemy::MoveRandomDirection() {
    Vec3 here = Object().Position();
    if (glm::distance(here, _randomPosition) < ARRIVED_DISTANCE) return;
    Vec3 d;
    if (Towards(here, _randomPosition, d)) Movement(d);
}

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
    if (_rigidBody)
        _rigidBody->SetConstraints(Rigidbody::FREEZE_POSITION_Y | Rigidbody::FREEZE_ROTATION_X |
                                   Rigidbody::FREEZE_ROTATION_Z);
}

void Enemy::CollisionWithPlayer() {
    FreezeConstrains();
    PlayerController* player = _playerTrans ? _playerTrans->GetComponent<PlayerController>() : nullptr;
    if (player) player->DisableRemote();
    bool survival = InSurvival();
    Attack([survival, player] {
        // The level or run already ended while the blow swung (won, or lost to another unit's touch): the
        // player is at rest, and one level or run ends once.
        if (player && player->State() == PlayerState::Idle) return;
        if (survival)
            GameController::EndSurvivalEvent();
        else
            GameController::LoseGameEvent();
    });
}

void Enemy::CollisionWithOtherEnemy(Enemy* other) {
    GameObject* target = &other->Object();
    uint32_t id = target->Id();
    Attack([this, other, target, id] {
        // The other unit may have been removed from the scene while the attack swung.
        for (const auto& o : Object().GetScene().Objects())
            if (o.get() == target && o->Id() == id) {
                other->GetAttacked();
                break;
            }
        ChangeAnimation(EnemyAnimationEnum::Normal_Walk);
    });
}

void Enemy::AttackBoss() {
    Attack([this] {
        if (_enemyController) _enemyController->BossGetAttackAction(_damageAttack);
        if (_boss && !_boss->IsDead()) AttackBoss();
        ChangeAnimation(EnemyAnimationEnum::Idle);
        AudioController::PlaySound(SoundClips::Attack, 1.0f, 1.0f);
    });
}

void Enemy::GetAttacked() {
    // Two allies may land on the same unit; the second blow finds it gone and must not clear its room again.
    if (!Object().ActiveInHierarchy()) return;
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
    if (_transitionCoroutine) StopRoutine(_transitionCoroutine);
    _transitionCoroutine = RoutineHandle();
    _doneTransition = true;
    _canChangeState = false;
    ChangeFace(_sleepFaceGO);
    ChangeVFXState(_sleepVFX);
    ChangeColorBody(_sleepMaterial);
    ChangeAnimation(EnemyAnimationEnum::Sleep);
    if (InSurvival())
        NeutraliseInArena();
    else
        RemoveEnemyInRoom();
}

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
    Vec3 target = glm::clamp(targetScale, Vec3(MIN_SCALE_TRANSFORM), Vec3(MAX_SCALE_TRANSFORM));
    GameObject* o = &Object();
    auto get = [o] { return o->LocalScale(); };
    auto set = [o](Vec3 v) { o->SetLocalScale(v); };
    const float half = TIME_SCALE_TRANSFORM * 0.5f;
    Tweens::To(get, set, o->LocalScale() * SQUASH, half, o)
        .SetEase(Ease::OutCubic)
        .OnComplete(
            [get, set, target, half, o] { Tweens::To(get, set, target, half, o).SetEase(Ease::OutBounce); });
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
    ReserveEffects(false);
    Tweens::Kill(&Object());
}
