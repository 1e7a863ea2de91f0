/*
 * Passes each static physics call to the scene current at that moment. With no scene, bool queries
 * answer false and setters do nothing, so a value set then is lost.
 */
#include "platform/Physics.h"

#include "platform/physics/PhysicsScene.h"

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& out) {
    PhysicsScene* scene = PhysicsScene::Current();
    return scene && scene->Raycast(origin, direction, maxDistance, layerMask, false, out);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsScene* scene = PhysicsScene::Current();
    return scene && scene->LayersIgnored(layerA, layerB);
}

void Physics::SetGravity(const Vec3& gravity) {
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->SetGravity(gravity);
}

Vec3 Physics::Gravity() {
    PhysicsScene* scene = PhysicsScene::Current();
    // With no scene there is no stored gravity to read, so callers get this fixed downward pull.
    return scene ? scene->Gravity() : Vec3(0.0f, -9.81f, 0.0f);
}
