#pragma once
#include "platform/physics/PhysicsBody.h"

// Nearest ray hit on the masked layers. A ray that starts inside a collider does not hit it, as a
// camera inside the player's capsule must still reach what is in front.
class MaskedRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    MaskedRayCallback(const btVector3& from, const btVector3& to, int layerMask, bool withTriggers)
        : ClosestRayResultCallback(from, to), _layerMask(static_cast<uint32_t>(layerMask)),
          _withTriggers(withTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    int part = -1; // child index of a compound hit

private:
    uint32_t _layerMask;
    bool _withTriggers;
};
