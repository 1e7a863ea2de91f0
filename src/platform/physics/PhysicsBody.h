#pragma once
// What the physics world keeps for one Bullet collision object: a static (or trigger) collider that
// follows its object, or a rigid body made of the colliders on its object.
#include "platform/Math.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

class Collider;
class GameObject;
class Rigidbody;
struct CollisionMesh;

struct PhysicsBody {
    uint32_t serial = 0; // never reused, so a contact pair of a removed body cannot match a new one
    GameObject* object = nullptr;
    Collider* collider = nullptr;   // a standalone body's collider
    Rigidbody* rigidbody = nullptr; // a rigid body's component
    const void* owner = nullptr;    // bodies of one owner never touch each other
    bool trigger = false;
    bool character = false;
    bool inWorld = false;
    bool warnedNotFinite = false;
    // What every step reads sits together here, ahead of the shapes.
    bool hasMove = false;
    bool hasTurn = false;
    bool kinematic = false; // the rigid body's settings as last applied
    int constraints = 0;
    // The object's layer as taken before each step: the dispatcher asks for it on every pair, and this
    // spares a visit to the object for each.
    int layer = 0;
    Vec3 syncedPosition{0.0f};
    Quat syncedRotation{1, 0, 0, 0};
    Vec3 syncedScale{1.0f};
    uint32_t syncedStamp = 0; // the object's transform stamp when the pose above was taken
    Vec3 preStepPosition{0.0f};
    Vec3 centre{0.0f}; // a one-collider rigid body's offset from its object, in object space, scaled
    Vec3 movePosition{0.0f};
    Quat moveRotation{1, 0, 0, 0};

    // Declared so that destruction runs object, shape, parts, triangle data.
    std::vector<std::shared_ptr<const CollisionMesh>> meshSources; // kept alive while Bullet reads them
    std::vector<std::unique_ptr<btStridingMeshInterface>> meshes;  // triangle data of mesh shapes
    std::vector<std::unique_ptr<btCollisionShape>> parts;          // children of a rigid body's compound
    std::vector<Collider*> partColliders;                          // the collider of each compound child
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> bullet;

    bool IsRigid() const { return rigidbody != nullptr; }
    btRigidBody* Rigid() const { return static_cast<btRigidBody*>(bullet.get()); }
};

inline btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 ToVec3(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat ToQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline PhysicsBody* BodyOf(const btCollisionObject* o) {
    return static_cast<PhysicsBody*>(o->getUserPointer());
}
