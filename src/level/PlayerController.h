#pragma once
// The player: a first-person capsule that follows the level's path from room to room in hops, falls
// under gravity, switches its remote with its state, and turns the view by mouse drag or one finger.
#include "level/FirstPersonView.h"
#include "level/PlayerState.h"
#include "platform/Component.h"
#include "platform/Math.h"

class CharacterController;
class GameObject;
class LevelController;
class PathFollow;
class PlayerRemote;

class PlayerController : public Component {
public:
    // Scene wiring: the capsule mover and the camera, a child of the player.
    void Setup(CharacterController* characterController, GameObject* cameraTrans);
    // Scene wiring: the remote the player holds (built under the camera).
    void SetRemote(PlayerRemote* remote) { _remoteController = remote; }
    PlayerRemote* Remote() const { return _remoteController; }

    // Once, at the game's start: look-around on, multi-touch off, the remote initialised.
    void Init();
    // At a level's start: idle at the first path point, facing the first target.
    void InitOfLevel(LevelController& levelController);
    // At the arena's start: every skill button off, the arena's power-button count, a long ray.
    void InitOfSurvivalRoom(int powerButtonCount);
    // The arena's spot: the player stands there, idle, looking the way the spot faces.
    void PlaceAtSpot(const GameObject& spot);
    // The level is going: the player forgets its path (it stays where it is until the next level).
    void LeaveLevel(const LevelController& levelController);
    void ChangeState(PlayerState state);
    // The look-around switch (off while a panel is open).
    void RemoteRotate(bool status) { _canRotate = status; }
    void SetCanRotate(bool status) { RemoteRotate(status); }
    // A unit reached the player: the remote stops at once.
    void DisableRemote();

    PlayerState State() const { return _playerState; }
    bool CanRotate() const { return _canRotate; }
    float XRotation() const { return _xRotation; }
    int IndexPath() const { return _indexPath; }
    const Vec3& TargetPosition() const { return _targetPosition; }
    GameObject* CameraTrans() const { return _cameraTrans; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    void SetJumpHeight(float jumpHeight) { _jumpHeight = jumpHeight; }

    // The look-around variant: one finger on phones, the mouse with its button held elsewhere. Chosen from
    // the device before the first frame.
    void SetTouchLookAround(bool touch);

    // Turns the view by a pointer movement (x, y) over this frame.
    void Turn(float x, float y);

    static constexpr float SENSITIVITY = 80.0f;
    // The frame time one pixel of drag is measured against: degrees per pixel = SENSITIVITY x this x 0.1.
    static constexpr float TURN_FRAME_TIME = 1.0f / 60.0f;
    static constexpr float PITCH_LIMIT = 30.0f;
    static constexpr float REACH_DISTANCE = 0.1f;
    static constexpr float LEVEL_RAY_LENGTH = 25.0f;
    static constexpr float SURVIVAL_RAY_LENGTH = 80.0f;
    // The walk carries the view: the fastest it swings round (degrees per second), how quickly it eases
    // into the heading (per second of the angle left), and the slowest it finishes a turn with.
    static constexpr float STEER_MAX_RATE = 270.0f;
    static constexpr float STEER_EASE = 6.0f;
    static constexpr float STEER_MIN_RATE = 20.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void LookAroundMouse();
    void LookAroundMobie();
    void ChangeMoveDirection();
    void MoveTowardsTarget();
    void RunStep();
    void Fall();
    void SetRemoteEnabled(bool enabled);
    bool Grounded() const;
    void MoveCharacter(const Vec3& delta);
    void PlaceAt(const Vec3& position);
    void FaceStart(float yaw);
    void SteerView();
    void StopSteering();

    PlayerRemote* _remoteController = nullptr;
    CharacterController* _characterController = nullptr;
    GameObject* _cameraTrans = nullptr;
    PlayerState _playerState = PlayerState::Idle;
    float _speed = 5.0f;
    float _jumpHeight = 3.0f;
    float _yVelocity = 0.0f;
    const float _gravity = -9.81f;
    Vec3 _moveDirection{0.0f};
    const float _sensitivity = SENSITIVITY;
    float _xRotation = FirstPersonView::REST_PITCH;
    bool _canRotate = true;
    LevelController* _levelController = nullptr;
    PathFollow* _pathFollow = nullptr;
    int _indexPath = 0;
    Vec3 _previousPosition{0.0f};
    Vec3 _targetPosition{0.0f};
    bool _isDirChanged = false;
    // The heading the walk turns the view to: the segment being walked, then on arrival the one that
    // led into the room. Off until a walk starts, and as soon as the player looks round in a room.
    bool _steering = false;
    Vec3 _steerDirection{0.0f};
    bool _turnedThisFrame = false;
    void (PlayerController::*OnLookAroundAction)() = nullptr;
};
