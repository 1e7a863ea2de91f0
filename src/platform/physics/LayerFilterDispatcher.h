#pragma once
// Bullet's dispatcher with our contact rules on top: the layer switches, triggers and bodies of one owner.
#include <btBulletDynamicsCommon.h>

class FloorContacts;
class PhysicsScene;

class LayerFilterDispatcher : public btCollisionDispatcher {
public:
    // manifolds: how many contact manifolds to make room for up front.
    LayerFilterDispatcher(btCollisionConfiguration* config, const PhysicsScene& scene, int manifolds)
        : btCollisionDispatcher(config), _scene(scene) {
        m_manifoldsPtr.reserve(manifolds);
    }

    // Asked for every overlapping pair on every step, so a switched layer pair takes effect at once.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

    // The capsules standing on floors, which the pair pass resolves beside Bullet's contacts.
    void SetFloors(FloorContacts* floors) { _floors = floors; }
    FloorContacts* Floors() const { return _floors; }

private:
    const PhysicsScene& _scene;
    FloorContacts* _floors = nullptr;
};
