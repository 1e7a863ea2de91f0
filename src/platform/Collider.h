#pragma once
// Base of every collider. Without a Rigidbody on its object, a collider is static and follows its
// object's transform; with one, it is part of that body. Sizes scale with the object's world scale.
#include "platform/Component.h"

class Rigidbody;
struct PhysicsBody;

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule, Mesh };

    Shape GetShape() const { return _shape; }
    // A trigger is seen by taps only: no contacts, no ray hits, no collision reports.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local space.
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);
    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;

protected:
    explicit Collider(Shape shape) : _shape(shape) {}
    void OnEnable() override;
    void OnDisable() override;
    // Size fields changed: the physics shape is rebuilt before the next query or step.
    void ShapeChanged();

private:
    friend class PhysicsScene;
    PhysicsBody* _body = nullptr;
    Shape _shape;
    bool _isTrigger = false;
    Vec3 _center{0.0f};
};
