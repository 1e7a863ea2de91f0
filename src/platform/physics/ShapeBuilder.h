#pragma once
// Bullet shapes for our colliders, with the object's world scale baked in.
#include "platform/physics/PhysicsBody.h"

// The shape of one collider at a world scale; triangle data of a mesh goes into the body.
std::unique_ptr<btCollisionShape> BuildColliderShape(const Collider& collider, const Vec3& scale,
                                                     PhysicsBody& body);
// The collider's centre in its object's space, scaled.
Vec3 ScaledCenter(const Collider& collider, const Vec3& scale);
