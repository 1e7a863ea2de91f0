#include "level/PlayerController.h"

#include "level/FirstPersonView.h"
#include "level/LevelController.h"
#include "level/PathFollow.h"
#include "level/PlayerRemote.h"
#include "platform/CharacterController.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "services/SystemCheck.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float SAME_POINT_SQUARED = 1e-10f;

float SquaredDistance(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return glm::dot(d, d);
}
} // namespace

void PlayerController::Setup(CharacterController* characterController, GameObject* cameraTrans) {
    _characterController = characterController;
    _cameraTrans = cameraTrans;
}

void PlayerController::Init() {
    _canRotate = true;
    Input::SetMultiTouchEnabled(false);
    if (_remoteController) _remoteController->Init();
}

void PlayerController::Start() {
    SetTouchLookAround(SystemCheck::IsMobileDevice());
}

void PlayerController::SetTouchLookAround(bool touch) {
    OnLookAroundAction = touch ? &PlayerController::LookAroundMobie : &PlayerController::LookAroundMouse;
}

void PlayerController::Update() {
    _turnedThisFrame = false;
    if (_canRotate && OnLookAroundAction) (this->*OnLookAroundAction)();
    switch (_playerState) {
    case PlayerState::Idle:
        break;
    case PlayerState::Playing:
        // The player's own look in a room is theirs: the first drag ends the turn the walk began.
        if (_turnedThisFrame) StopSteering();
        SteerView();
        if (!Grounded()) Fall();
        break;
    case PlayerState::Moving:
        MoveTowardsTarget();
        // A finger on the view holds it while walking; let go and the walk turns it on again.
        if (!_turnedThisFrame) SteerView();
        break;
    }
}

void PlayerController::ChangeState(PlayerState state) {
    if (state == PlayerState::Moving && _playerState != PlayerState::Moving) {
        _steering = true;
        _steerDirection = _moveDirection;
    } else if (state == PlayerState::Idle) {
        StopSteering();
    }
    _playerState = state;
    SetRemoteEnabled(state == PlayerState::Playing);
}

void PlayerController::DisableRemote() {
    SetRemoteEnabled(false);
}

void PlayerController::SetRemoteEnabled(bool enabled) {
    if (_remoteController) _remoteController->SetIsEnable(enabled);
}

void PlayerController::InitOfLevel(LevelController& levelController) {
    _levelController = &levelController;
    _pathFollow = levelController.GetPathFollow();
    ChangeState(PlayerState::Idle);
    _indexPath = 0;
    if (!_pathFollow || _pathFollow->ListPathPoint().empty()) {
        Log::Info("Level has no path point: the player stays where it is");
        _pathFollow = nullptr;
    } else {
        _previousPosition = _pathFollow->ListPathPoint().front();
        PlaceAt(_previousPosition);
        FaceStart(levelController.StartYaw());
        ChangeMoveDirection();
    }
    _isDirChanged = true;
    _yVelocity = 0.0f;
    StopSteering();
    if (!_remoteController) return;
    _remoteController->InitOfLevel();
    _remoteController->SetPowerButton(levelController.PowerButtonCount());
    _remoteController->SetRayCastLength(LEVEL_RAY_LENGTH);
}

void PlayerController::LeaveLevel(const LevelController& levelController) {
    if (_levelController != &levelController) return;
    _levelController = nullptr;
    _pathFollow = nullptr;
}

void PlayerController::InitOfSurvivalRoom(int powerButtonCount) {
    _levelController = nullptr;
    _pathFollow = nullptr;
    if (!_remoteController) return;
    _remoteController->InitSurvivalMode();
    _remoteController->SetPowerButton(powerButtonCount);
    _remoteController->SetRayCastLength(SURVIVAL_RAY_LENGTH);
}

void PlayerController::PlaceAtSpot(const GameObject& spot) {
    ChangeState(PlayerState::Idle);
    PlaceAt(spot.Position());
    FaceStart(spot.EulerAngles().y);
    _yVelocity = 0.0f;
}

void PlayerController::ChangeMoveDirection() {
    if (!_pathFollow) return;
    const auto& points = _pathFollow->ListPathPoint();
    // The segment just walked is the way into the room reached at its end: the view keeps to it there.
    const Vec3 arrivedAlong = _moveDirection;
    if (_indexPath > 0) _previousPosition = _targetPosition;
    if (_indexPath < static_cast<int>(points.size()) - 1) ++_indexPath;
    _targetPosition = points[_indexPath];
    Vec3 towards = _targetPosition - _previousPosition;
    _moveDirection = glm::dot(towards, towards) > 0.0f ? glm::normalize(towards) : Vec3(0.0f);
    if (_playerState == PlayerState::Moving) _steerDirection = _moveDirection;
    GameObject* stop = _pathFollow->CurrentStopPoint();
    if (stop && _levelController && SquaredDistance(_previousPosition, stop->Position()) < SAME_POINT_SQUARED) {
        _levelController->EnterRoomTrigger();
        if (_playerState == PlayerState::Playing) _steerDirection = arrivedAlong;
    }
}

void PlayerController::SteerView() {
    if (!_steering) return;
    const Vec2 heading(_steerDirection.x, _steerDirection.z);
    if (glm::dot(heading, heading) < SAME_POINT_SQUARED) return;
    const float dt = Time::DeltaTime();
    const float current = Object().EulerAngles().y;
    const float wanted = std::atan2(heading.x, heading.y) * MathUtil::RAD2DEG;
    const float left = std::remainder(wanted - current, 360.0f);
    // Eases out: quick while far off, slower as it lines up, never slower than a steady finish.
    const float rate = std::clamp(std::fabs(left) * STEER_EASE, STEER_MIN_RATE, STEER_MAX_RATE);
    const float step = std::min(std::fabs(left), rate * dt);
    const float yaw = std::fabs(left) <= step ? wanted : current + std::copysign(step, left);
    Object().SetRotation(MathUtil::Euler(0.0f, yaw, 0.0f));
    // The pitch comes back to rest alongside, at the same ease.
    const float pitchLeft = std::fabs(_xRotation - FirstPersonView::REST_PITCH);
    const float pitchStep = std::clamp(pitchLeft * STEER_EASE, STEER_MIN_RATE, STEER_MAX_RATE) * dt;
    _xRotation = MathUtil::MoveTowards(_xRotation, FirstPersonView::REST_PITCH, pitchStep);
    if (_cameraTrans)
        _cameraTrans->SetLocalRotation(glm::angleAxis(_xRotation * MathUtil::DEG2RAD, Vec3(1, 0, 0)));
    // In a room the turn ends once the view faces the way in; on the walk it follows each new segment.
    if (_playerState == PlayerState::Playing && yaw == wanted && _xRotation == FirstPersonView::REST_PITCH)
        StopSteering();
}

void PlayerController::StopSteering() {
    _steering = false;
}

void PlayerController::MoveTowardsTarget() {
    if (!_pathFollow) return;
    Vec3 position = Object().Position();
    Vec2 flat(position.x - _targetPosition.x, position.z - _targetPosition.z);
    if (glm::length(flat) >= REACH_DISTANCE) {
        RunStep();
        _isDirChanged = false;
    } else if (!_isDirChanged) {
        ChangeMoveDirection();
        _isDirChanged = true;
    }
}

void PlayerController::RunStep() {
    float dt = Time::DeltaTime();
    _yVelocity += _gravity * dt;
    // Every ground contact gives a small hop: running is a series of them.
    if (Grounded()) _yVelocity = _jumpHeight;
    MoveCharacter(Vec3(_moveDirection.x * _speed * dt, _yVelocity * dt, _moveDirection.z * _speed * dt));
    // Both ends bound z whichever way the segment runs, so a path may also lead back towards smaller z.
    float low = std::min(_previousPosition.z, _targetPosition.z);
    float high = std::max(_previousPosition.z, _targetPosition.z);
    Vec3 position = Object().Position();
    if (position.z < low || position.z > high) {
        position.z = std::clamp(position.z, low, high);
        PlaceAt(position);
    }
}

void PlayerController::Fall() {
    _yVelocity += _gravity * Time::DeltaTime();
    MoveCharacter(Vec3(0.0f, _yVelocity * Time::DeltaTime(), 0.0f));
}

void PlayerController::LookAroundMouse() {
    if (Input::GetMouseButton(0)) Turn(Input::GetDragAxis("Mouse X"), Input::GetDragAxis("Mouse Y"));
}

void PlayerController::LookAroundMobie() {
    // With multi-touch off the first finger is the only one reported, and it turns the view.
    if (Input::TouchCount() == 1) Turn(Input::GetDragAxis("Mouse X"), Input::GetDragAxis("Mouse Y"));
}

void PlayerController::Turn(float x, float y) {
    _turnedThisFrame = true;
    // A drag's pixels are a distance, not a speed: the turn per pixel is the one a 60-frame second gives, so
    // the same finger movement turns the view as far on a phone drawing 20 frames a second as on one drawing
    // 120. The time scale still applies (nothing turns while the game is frozen).
    float d = _sensitivity * TURN_FRAME_TIME * Time::TimeScale();
    _xRotation = std::clamp(_xRotation - d * y, -PITCH_LIMIT, PITCH_LIMIT);
    if (_cameraTrans)
        _cameraTrans->SetLocalRotation(glm::angleAxis(_xRotation * MathUtil::DEG2RAD, Vec3(1, 0, 0)));
    Object().SetLocalRotation(Object().LocalRotation() *
                              glm::angleAxis(d * x * MathUtil::DEG2RAD, Vec3(0, 1, 0)));
}

bool PlayerController::Grounded() const {
    return _characterController && _characterController->isGrounded();
}

void PlayerController::MoveCharacter(const Vec3& delta) {
    if (_characterController)
        _characterController->Move(delta);
    else
        Object().Translate(delta);
}

void PlayerController::FaceStart(float yaw) {
    // A level starts looking into its first room at the resting view, whatever the last level left it at.
    Object().SetRotation(MathUtil::Euler(0.0f, yaw, 0.0f));
    _xRotation = FirstPersonView::REST_PITCH;
    if (_cameraTrans)
        _cameraTrans->SetLocalRotation(glm::angleAxis(_xRotation * MathUtil::DEG2RAD, Vec3(1, 0, 0)));
}

void PlayerController::PlaceAt(const Vec3& position) {
    Object().SetPosition(position);
}
