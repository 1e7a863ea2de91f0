#pragma once
// A body moved by the physics world. It takes the non-trigger box, sphere and capsule colliders on its
// own object; after each physics step its pose is written back to the object. Moving the object's
// transform directly teleports the body.
#include "platform/Component.h"

struct PhysicsBody;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    // Axis freezes, combined with |.
    static constexpr int FREEZE_NONE = 0;
    static constexpr int FREEZE_POSITION_X = 1 << 1;
    static constexpr int FREEZE_POSITION_Y = 1 << 2;
    static constexpr int FREEZE_POSITION_Z = 1 << 3;
    static constexpr int FREEZE_ROTATION_X = 1 << 4;
    static constexpr int FREEZE_ROTATION_Y = 1 << 5;
    static constexpr int FREEZE_ROTATION_Z = 1 << 6;
    static constexpr int FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y | FREEZE_POSITION_Z;
    static constexpr int FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z;
    static constexpr int FREEZE_ALL = FREEZE_POSITION | FREEZE_ROTATION;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // A kinematic body is moved only by MovePosition/MoveRotation or its transform, and pushes others.
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    int Constraints() const { return _constraints; }
    // Replaces the axis freezes (FREEZE_* flags).
    void SetConstraints(int constraints);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    // Moves the body to this world position on the coming physics step, colliding on the way.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);
    // Where the body is now (the coming move not applied yet).
    Vec3 Position() const;
    Quat Rotation() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from centre, falling off linearly to nothing at radius; upwardsModifier lowers the
    // centre for the direction so bodies are thrown up as well as out.
    void AddExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // Colliders of the object were added or removed at run time.
    void ResetShape();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;
    bool Accept(bool finite, const char* operation);

    PhysicsBody* _body = nullptr;
    bool _warnedNotFinite = false;
    float _mass = 1.0f;
    bool _useGravity = true;
    bool _isKinematic = false;
    int _constraints = FREEZE_NONE;
    Vec3 _velocity{0.0f};
    Vec3 _angularVelocity{0.0f};
};
