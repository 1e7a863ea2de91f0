#include "platform/physics/PhysicsScene.h"

#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/LayerFilterDispatcher.h"
#include "platform/physics/ReservedSolver.h"
#include "platform/physics/SceneHelpers.h"

// The scene's world as a whole: making it, its step, and the contact callbacks after each step. Bodies,
// their poses, layers and queries have files of their own (PhysicsScene*.cpp).

using namespace scene_detail;
using bullet_memory::PAIRS_PER_BODY;

namespace {
PhysicsScene* g_current = nullptr;
} // namespace

PhysicsScene::PhysicsScene(int bodies)
    : _allocatorHook(bullet_memory::InstallCountingAllocator()), _floors(bodies),
      _config(bullet_memory::MakeConfiguration(bodies)),
      _dispatcher(std::make_unique<LayerFilterDispatcher>(_config.get(), *this, PAIRS_PER_BODY * bodies)),
      _pairCache(std::make_unique<bullet_memory::ReservedPairCache>(PAIRS_PER_BODY * bodies)),
      _broadphase(std::make_unique<btDbvtBroadphase>(_pairCache.get())),
      _solver(std::make_unique<ReservedSolver>(bodies)),
      _world(std::make_unique<ReservedDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                     _config.get(), bodies, PAIRS_PER_BODY * bodies)),
      _spares(bodies) {
    _world->setGravity(ToBt(_gravity));
    // Static colliders get their bounds refreshed when they move, not on every step.
    _world->setForceUpdateAllAabbs(false);
    // No body sweeps (none has a speed set for it), so a body's bounds need not cover where it will be
    // after the step as well as where it is.
    _world->getDispatchInfo().m_useContinuous = false;
    _capsuleBox.general =
        _config->getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    _boxCapsule.general = _capsuleBox.general;
    _boxCapsule.m_swapped = true;
    _dispatcher->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &_capsuleBox);
    _dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &_boxCapsule);
    _floors.Attach(*_dispatcher);
    _world->SetFloors(&_floors);
    _bodies.reserve(static_cast<size_t>(bodies));
    g_current = this;
}

PhysicsScene::~PhysicsScene() {
    // Pointers to each body are cleared before it goes, so a later RemoveCollider or
    // RemoveRigidbody returns at once. The bodies' objects must still be alive here. Extraction
    // comes before the delete because the world holds plain pointers to the Bullet objects.
    for (PhysicsBody* body : _bodies) {
        for (const auto& c : body->object->Components()) {
            if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->_body == body)
                collider->_body = nullptr;
        }
        if (body->rigidbody) body->rigidbody->_body = nullptr;
        ExtractBody(*body);
        body->object->RemoveMirror();
        delete body;
    }
    _bodies.clear();
    if (g_current == this) g_current = nullptr;
}

PhysicsScene* PhysicsScene::Current() {
    return g_current;
}

uint64_t PhysicsScene::BulletAllocations() {
    return bullet_memory::HeapBlocks();
}

void PhysicsScene::SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
    // Bullet's world passes new gravity on only to awake bodies it holds. This loop also reaches
    // sleeping ones, wakes them, and keeps those with gravity switched off at zero.
    for (PhysicsBody* body : _bodies)
        if (body->IsRigid()) ApplyGravitySetting(*body);
}

void PhysicsScene::Step(float dt) {
    for (size_t i = 0; i < _bodies.size(); ++i)
        SyncBody(*_bodies[i], true);
    _floors.Begin();
    _world->stepSimulation(dt, 0);
    for (PhysicsBody* body : _bodies)
        if (body->IsRigid()) WriteBack(*body);
    // Every body was synced before the step and written back after it: rays cast before the game next
    // moves a body (the crowd's, every tick) need not look at any of them. Contact callbacks come after.
    _syncedChanges = GameObject::MirroredTransformChanges();
    _contacts.Collect(*_dispatcher, _floors.Supports());
    DispatchContacts();
}

// Each event is told to both objects, first a and then b. Both are checked before each side, so if
// a's callbacks switch either object off, b hears nothing. The check reads the objects themselves,
// so a destroyed one must stay in memory until this ends.
void PhysicsScene::DispatchContacts() {
    // Callbacks may add components, switch objects off or move bodies: walk by index and re-check.
    const std::vector<ContactTracker::Event>& events = _contacts.Events();
    for (size_t e = 0; e < events.size(); ++e) {
        const ContactTracker::Event event = events[e];
        for (int side = 0; side < 2; ++side) {
            GameObject& self = side == 0 ? *event.a : *event.b;
            GameObject& other = side == 0 ? *event.b : *event.a;
            if (!Reachable(self) || !Reachable(other)) break;
            Collision collision;
            collision.other = &other;
            collision.layer = other.Layer();
            collision.tag = other.Tag();
            collision.point = event.point;
            // The two sides get opposite normals: if a is given (0, 1, 0), b is given (0, -1, 0).
            collision.normal = side == 0 ? event.normalOnB : -event.normalOnB;
            const auto& components = self.Components();
            for (size_t i = 0; i < components.size(); ++i) {
                Component* c = components[i].get();
                if (!c->_destroyed) c->OnCollisionEnter(collision);
            }
        }
    }
    _contacts.ClearEvents();
}
