// Which bodies may touch: the layer switches, triggers and bodies of one owner, and the contacts dropped
// when a switch or a layer change parts two bodies.
#include "platform/physics/PhysicsScene.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/LayerFilterDispatcher.h"
#include "platform/physics/SceneHelpers.h"

#include <string>

using namespace scene_detail;

void PhysicsScene::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Info("IgnoreLayerCollision: layers must be 0 to 31, got " + std::to_string(layerA) + " and " +
                  std::to_string(layerB));
        return;
    }
    if (ignore) {
        _ignoredLayers[layerA] |= 1u << layerB;
        _ignoredLayers[layerB] |= 1u << layerA;
    } else {
        _ignoredLayers[layerA] &= ~(1u << layerB);
        _ignoredLayers[layerB] &= ~(1u << layerA);
    }
    for (PhysicsBody* body : _bodies) {
        const int layer = body->object->Layer();
        if (!body->inWorld || (layer != layerA && layer != layerB)) continue;
        // The overlapping pairs stay known, so switching back on makes bodies that overlap now touch on
        // the next step.
        if (ignore)
            DropUntouchablePairs(*body);
        else if (body->IsRigid())
            body->bullet->activate(true);
    }
}

// Visits every overlapping pair of one body, dropping the contacts of those its scene no longer lets touch.
class PhysicsScene::UntouchablePairCleaner : public btOverlapCallback {
public:
    UntouchablePairCleaner(const PhysicsScene& scene, btBroadphaseProxy* proxy)
        : _scene(scene), _proxy(proxy) {}

    bool processOverlap(btBroadphasePair& pair) override {
        if (pair.m_pProxy0 != _proxy && pair.m_pProxy1 != _proxy) return false;
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const PhysicsBody& bodyA = *BodyOf(a);
        const PhysicsBody& bodyB = *BodyOf(b);
        if (!_scene.MayTouch(bodyA, bodyB, bodyA.object->Layer(), bodyB.object->Layer())) {
            _scene._pairCache->cleanOverlappingPair(pair, _scene._dispatcher.get());
            // Whatever rested on the other one wakes to find its support gone (statics stay asleep).
            a->activate();
            b->activate();
        }
        return false; // the pair itself stays
    }

private:
    const PhysicsScene& _scene;
    btBroadphaseProxy* _proxy;
};

void PhysicsScene::DropUntouchablePairs(PhysicsBody& body) {
    if (!body.inWorld) return;
    UntouchablePairCleaner cleaner(*this, body.bullet->getBroadphaseHandle());
    _pairCache->processAllOverlappingPairs(&cleaner, _dispatcher.get());
}

bool PhysicsScene::LayersIgnored(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (_ignoredLayers[layerA] >> layerB) & 1u;
}

bool PhysicsScene::MayTouch(const PhysicsBody& a, const PhysicsBody& b) const {
    return MayTouch(a, b, a.layer, b.layer);
}

bool PhysicsScene::MayTouch(const PhysicsBody& a, const PhysicsBody& b, int layerA, int layerB) const {
    if (a.trigger || b.trigger) return false;
    if (a.owner && a.owner == b.owner) return false;
    return !LayersIgnored(layerA, layerB);
}

bool PhysicsScene::MayBlockCharacter(const PhysicsBody& character, const PhysicsBody& other) const {
    // Sweeps come between steps, after the game may have moved objects to other layers.
    if (!MayTouch(character, other, character.object->Layer(), other.object->Layer())) return false;
    return other.object != character.object && !other.object->IsChildOf(character.object);
}

