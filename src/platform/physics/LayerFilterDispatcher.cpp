/*
 * Lets a pair collide only if both Bullet's own filter and the scene's rules agree.
 */
#include "platform/physics/LayerFilterDispatcher.h"

#include "platform/physics/PhysicsScene.h"

bool LayerFilterDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    return _scene.MayTouch(*BodyOf(a), *BodyOf(b));
}
