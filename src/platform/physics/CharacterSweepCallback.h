#pragma once
#include "platform/physics/PhysicsBody.h"

class PhysicsScene;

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
