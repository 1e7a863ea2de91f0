#pragma once
// Bullet query callbacks with our filters: layer masks, triggers, and hits from inside a shape.
#include "platform/physics/PhysicsBody.h"

class PhysicsScene;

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

// Nearest blocking hit of a swept character capsule; surfaces it moves away from do not block.
class CharacterSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    CharacterSweepCallback(const btVector3& from, const btVector3& to, const btVector3& direction,
                           const PhysicsBody& self, const PhysicsScene& scene)
        : ClosestConvexResultCallback(from, to), _direction(direction), _self(self), _scene(scene) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

private:
    btVector3 _direction;
    const PhysicsBody& _self;
    const PhysicsScene& _scene;
};
