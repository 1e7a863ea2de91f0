#pragma once
// A capsule mover that is not pushed by physics: Move slides it along walls and floors and tells
// whether it stands on ground. The capsule stays upright whatever the object's rotation.
#include "platform/Collider.h"

class CharacterController : public Collider {
public:
    CharacterController() : Collider(Shape::Capsule) {}

    float Height() const { return _height; }
    float Radius() const { return _radius; }
    void SetHeight(float height) {
        _height = height;
        ShapeChanged();
    }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }
    // Steepest slope, in degrees, that counts as ground.
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }

    // Moves by delta in world space, stopping at colliders and sliding along them.
    void Move(const Vec3& delta);
    // The last Move touched ground below.
    bool IsGrounded() const { return _isGrounded; }
    // The same flag under the name the player code reads.
    bool isGrounded() const { return _isGrounded; }
    // Velocity of the last Move, units per second of the frame it ran in.
    const Vec3& Velocity() const { return _velocity; }

private:
    float _height = 2.0f;
    float _radius = 0.5f;
    float _slopeLimit = 45.0f;
    bool _isGrounded = false;
    Vec3 _velocity{0.0f};
};
