/*
 * Narrows a character's sweep to hits that block it. The broadphase filter drops the character's
 * own body and those the scene lets it pass, then each remaining hit counts only if its surface
 * faces the motion.
 */
#include "platform/physics/CharacterSweepCallback.h"

#include "platform/GameObject.h"
#include "platform/physics/PhysicsScene.h"

namespace {
// Hits whose normal does not face the motion are exits or starts inside a shape.
constexpr btScalar FACING = -1e-4f;
} // namespace

bool CharacterSweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return body != &_self && _scene.MayBlockCharacter(_self, *body);
}

btScalar CharacterSweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                                 bool normalInWorldSpace) {
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Returning the unchanged fraction ignores this hit while the sweep goes on looking as far as
    // before.
    if (normal.dot(_direction) >= FACING) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}
