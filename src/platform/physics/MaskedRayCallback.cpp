/*
 * Keeps the nearest ray hit among bodies on the masked layers, ignoring surfaces that do not face
 * the ray, and records which part of the shape was struck.
 */
#include "platform/physics/MaskedRayCallback.h"

#include "platform/GameObject.h"

namespace {
// Hits whose normal does not face the motion are exits or starts inside a shape.
constexpr btScalar FACING = -1e-4f;
} // namespace

bool MaskedRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // Triggers are hit only on request, and even then not those for which IsRigid holds.
    if (body->trigger && !(_withTriggers && !body->IsRigid())) return false;
    const int layer = body->object->Layer();
    // The range test comes first because shifting by a negative count is undefined.
    return layer >= 0 && layer < 32 && ((_layerMask >> layer) & 1u);
}

btScalar MaskedRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                            bool normalInWorldSpace) {
    const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                : result.m_collisionObject->getWorldTransform().getBasis() *
                                                      result.m_hitNormalLocal;
    if (normal.dot(m_rayToWorld - m_rayFromWorld) >= FACING) return m_closestHitFraction;
    const btScalar fraction = ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    // Without shape info -1 replaces the index left by an earlier, farther hit.
    part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return fraction;
}
