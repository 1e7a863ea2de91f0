#include "platform/physics/FloorContacts.h"

#include "platform/Rigidbody.h"
#include "platform/physics/LayerFilterDispatcher.h"
#include "platform/physics/PhysicsBody.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>

namespace {
// How close to one a capsule's and a face's axes must be to world up (about a quarter of a degree), as the
// capsule and box pair test has it: an upright body with frozen tilt stays far within it.
constexpr btScalar UPRIGHT = 0.99999f;
constexpr int SETTINGS_THAT_KEEP_IT_BULLETS =
    btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;

// What Mark leaves in a Bullet object's second user index.
enum Role { OTHER = 0, STANDS = 1, CARRIES = 2 };

bool MayStand(const PhysicsBody& body) {
    if (!body.IsRigid() || body.kinematic || body.partColliders.size() != 1 || !body.shape) return false;
    if (body.shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const int c = body.constraints;
    return (c & Rigidbody::FREEZE_ROTATION_X) && (c & Rigidbody::FREEZE_ROTATION_Z) &&
           !(c & Rigidbody::FREEZE_POSITION);
}

// A box that never moves by physics and answers contacts: a floor, a step, the top of a wall.
bool MayCarry(const PhysicsBody& body) {
    const int flags = body.bullet->getCollisionFlags();
    return !body.IsRigid() && body.shape && body.shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
           (flags & btCollisionObject::CF_STATIC_OBJECT) && !(flags & btCollisionObject::CF_KINEMATIC_OBJECT);
}

bool Is(const btCollisionObject& o, Role role) {
    return o.getUserIndex2() == role && !(o.getCollisionFlags() & SETTINGS_THAT_KEEP_IT_BULLETS);
}

// Bounce, rolling or uneven friction ask for Bullet's solver.
bool PlainSurfaces(const btCollisionObject& a, const btCollisionObject& b) {
    return a.getRestitution() * b.getRestitution() == 0.0f && a.getRollingFriction() == 0.0f &&
           b.getRollingFriction() == 0.0f && a.getSpinningFriction() == 0.0f &&
           b.getSpinningFriction() == 0.0f && !a.hasAnisotropicFriction() && !b.hasAnisotropicFriction();
}

// Bullet's own mixing of two frictions.
btScalar CombinedFriction(const btCollisionObject& a, const btCollisionObject& b) {
    constexpr btScalar MOST = 10.0f;
    return std::clamp(a.getFriction() * b.getFriction(), -MOST, MOST);
}

// Whether the contact sank deeper than the solver lets a contact correct through its speed: then it is
// lifted by position instead, as Bullet's split impulse does.
bool SplitsOut(const FloorContacts::Support& s, const btContactSolverInfo& info) {
    return info.m_splitImpulse && s.gap < info.m_splitImpulsePenetrationThreshold;
}
} // namespace

FloorContacts::FloorContacts(int bodies) {
    _supports.reserve(static_cast<size_t>(std::max(16, 2 * bodies)));
}

void FloorContacts::Mark(PhysicsBody& body) {
    if (!body.bullet) return;
    body.bullet->setUserIndex2(MayStand(body) ? STANDS : MayCarry(body) ? CARRIES : OTHER);
}

void FloorContacts::Attach(LayerFilterDispatcher& dispatcher) {
    dispatcher.SetFloors(this);
    dispatcher.setNearCallback(&FloorContacts::NearCallback);
}

void FloorContacts::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info) {
    FloorContacts* floors = static_cast<LayerFilterDispatcher&>(dispatcher).Floors();
    if (floors && floors->Take(pair, dispatcher)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool FloorContacts::Take(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btCollisionObject* capsuleObject = a;
    const btCollisionObject* boxObject = b;
    if (!Is(*capsuleObject, STANDS)) std::swap(capsuleObject, boxObject);
    if (!Is(*capsuleObject, STANDS) || !Is(*boxObject, CARRIES)) return false;
    if (!dispatcher.needsCollision(a, b) || !PlainSurfaces(*a, *b)) return false;

    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleObject->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxObject->getCollisionShape());
    const btTransform& capsulePose = capsuleObject->getWorldTransform();
    const btTransform& boxPose = boxObject->getWorldTransform();
    const int axis = capsule->getUpAxis();
    if (std::abs(capsulePose.getBasis()[1][axis]) < UPRIGHT) return false;
    // The box axis that points (up or down) along world up: its face on top is the floor.
    const btMatrix3x3& basis = boxPose.getBasis();
    int k = -1;
    for (int n = 0; n < 3; ++n)
        if (std::abs(basis[1][n]) >= UPRIGHT) k = n;
    if (k < 0) return false;
    const btScalar side = basis[1][k] > 0.0f ? 1.0f : -1.0f;
    const btVector3 e = box->getHalfExtentsWithMargin();
    const btVector3 c = boxPose.invXform(capsulePose.getOrigin());
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    // Over an edge, or with its core in the box, the nearest points are not straight below: Bullet's.
    if (std::abs(c[i]) > e[i] || std::abs(c[j]) > e[j]) return false;
    const btScalar lowestCore = side * c[k] - capsule->getHalfHeight();
    if (lowestCore < e[k]) return false;

    // Bullet's contact for the pair, kept from when the capsule stood elsewhere, would go on pushing; its
    // empty manifold would still be visited by the islands, the solver and the contact reports.
    if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
    const btScalar gap = lowestCore - e[k] - capsule->getRadius();
    if (gap > gContactBreakingThreshold) return true;
    const btVector3 up = basis.getColumn(k) * side;
    const btVector3 lowest = capsulePose.getOrigin() - up * (capsule->getHalfHeight() + capsule->getRadius());
    auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(capsuleObject));
    _supports.push_back({body, boxObject, gap, CombinedFriction(*a, *b), up, lowest - up * (0.5f * gap)});
    return true;
}

void FloorContacts::Resolve(const btContactSolverInfo& info, btScalar timeStep) {
    for (const Support& s : _supports) {
        btRigidBody& body = *s.body;
        if (!body.isActive()) continue;
        // The speed along the normal the contact allows at least: closing the gap and no more, or leaving
        // a shallow sinking by the solver's share of it in one step.
        btScalar least = 0.0f;
        if (s.gap > 0.0f)
            least = -s.gap / timeStep;
        else if (!SplitsOut(s, info))
            least = -s.gap * info.m_erp / timeStep;
        btVector3 velocity = body.getLinearVelocity();
        const btScalar along = velocity.dot(s.up);
        if (along >= least) continue;
        const btScalar lift = least - along;
        velocity += s.up * lift;
        // Friction takes at most its share of what the floor pushed, from the sideways speed.
        const btVector3 sideways = velocity - s.up * velocity.dot(s.up);
        const btScalar speed = sideways.length();
        if (speed > SIMD_EPSILON) velocity -= sideways * (std::min(speed, s.friction * lift) / speed);
        body.setLinearVelocity(velocity);
    }
}

void FloorContacts::Settle(const btContactSolverInfo& info) {
    for (const Support& s : _supports) {
        if (!s.body->isActive() || !SplitsOut(s, info)) continue;
        btTransform pose = s.body->getWorldTransform();
        pose.getOrigin() += s.up * (-s.gap * info.m_erp2);
        s.body->setCenterOfMassTransform(pose);
    }
}
