#include "platform/physics/PhysicsScene.h"

#include "platform/CharacterController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/physics/CharacterSweepCallback.h"
#include "platform/physics/LayerFilterDispatcher.h"
#include "platform/physics/MaskedRayCallback.h"
#include "platform/physics/ReservedSolver.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/SmallBlockPool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace {
PhysicsScene* g_current = nullptr;
std::atomic<uint64_t> g_bulletAllocations{0};

// Never destroyed: Bullet may free blocks while other statics go away at exit.
SmallBlockPool& Blocks() {
    static auto* pool = new SmallBlockPool();
    return *pool;
}

void* CountedAlloc(size_t size) {
    if (size <= SmallBlockPool::BLOCK) {
        void* block = Blocks().Take();
        if (!block) {
            ++g_bulletAllocations;
            Blocks().AddSlab();
            block = Blocks().Take();
        }
        if (block) return block;
    }
    ++g_bulletAllocations;
    return std::malloc(size);
}
void CountedFree(void* p) {
    if (p && !Blocks().Give(p)) std::free(p);
}
// Bullet's pools hold this many manifolds and pair algorithms per body expected (a body touches the
// floor and a few neighbours); beyond them it takes each new one from the heap.
constexpr int PAIRS_PER_BODY = 6;
constexpr int SMALLEST_POOL = 1024;

std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration(int bodies) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = std::max(SMALLEST_POOL, PAIRS_PER_BODY * bodies);
    info.m_defaultMaxCollisionAlgorithmPoolSize = std::max(SMALLEST_POOL, PAIRS_PER_BODY * bodies);
    info.m_customCollisionAlgorithmMaxElementSize = static_cast<int>(sizeof(CapsuleBoxAlgorithm));
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

// Bullet's pair table with room for this many pairs from the start: it would otherwise double (and rehash)
// while a crowd gathers. Its hash tables must match the pair array's capacity, a power of two, as its
// own growing leaves them.
class ReservedPairCache : public btHashedOverlappingPairCache {
public:
    explicit ReservedPairCache(int pairs) {
        int capacity = 2;
        while (capacity < pairs)
            capacity *= 2;
        getOverlappingPairArray().reserve(capacity);
        m_hashTable.resize(capacity);
        m_next.resize(capacity);
        for (int i = 0; i < capacity; ++i)
            m_hashTable[i] = m_next[i] = BT_NULL_PAIR;
    }
};

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

template <class V> bool Finite(const V& v) {
    for (int i = 0; i < V::length(); ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

btTransform Pose(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// Where Bullet holds a rigid body whose object is at this pose.
btTransform BodyPose(const PhysicsBody& body, const Vec3& position, const Quat& rotation) {
    return Pose(position + rotation * body.centre, rotation);
}

// Every collider of this object that belongs to the body, in component order.
void CollidersOf(const PhysicsBody& body, std::vector<Collider*>& out) {
    out.clear();
    for (const auto& c : body.object->Components())
        if (auto* collider = dynamic_cast<Collider*>(c.get());
            collider && collider->AttachedRigidbody() == body.rigidbody)
            out.push_back(collider);
}
} // namespace

PhysicsScene::PhysicsScene(int bodies)
    : _allocatorHook((btAlignedAllocSetCustom(CountedAlloc, CountedFree), 0)),
      _config(MakeConfiguration(bodies)),
      _dispatcher(std::make_unique<LayerFilterDispatcher>(_config.get(), *this, PAIRS_PER_BODY * bodies)),
      _pairCache(std::make_unique<ReservedPairCache>(PAIRS_PER_BODY * bodies)),
      _broadphase(std::make_unique<btDbvtBroadphase>(_pairCache.get())), _solver(std::make_unique<ReservedSolver>(bodies)),
      _world(std::make_unique<ReservedDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                     _config.get(), bodies, PAIRS_PER_BODY * bodies)),
      _spares(bodies) {
    _world->setGravity(ToBt(_gravity));
    // Static colliders get their bounds refreshed when they move, not on every step.
    _world->setForceUpdateAllAabbs(false);
    _capsuleBox.general =
        _config->getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    _boxCapsule.general = _capsuleBox.general;
    _boxCapsule.m_swapped = true;
    _dispatcher->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &_capsuleBox);
    _dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &_boxCapsule);
    _bodies.reserve(static_cast<size_t>(bodies));
    g_current = this;
}

PhysicsScene::~PhysicsScene() {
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
    return g_bulletAllocations.load();
}

bool PhysicsScene::Claimable(const Collider& collider) {
    return !collider.IsTrigger() && collider.GetShape() != Collider::Shape::Mesh &&
           !dynamic_cast<const CharacterController*>(&collider);
}

PhysicsBody* PhysicsScene::NewBody(GameObject& object) {
    PhysicsBody* body = _spares.Take();
    body->serial = ++_lastSerial;
    body->object = &object;
    body->layer = object.Layer();
    body->syncedPosition = object.Position();
    body->syncedRotation = object.Rotation();
    body->syncedScale = object.LossyScale();
    body->syncedStamp = object.TransformStamp();
    object.AddMirror();
    _bodies.push_back(body);
    return body;
}

void PhysicsScene::InsertBody(PhysicsBody& body) {
    if (body.inWorld) return;
    if (body.IsRigid()) {
        _world->addRigidBody(body.Rigid(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        _world->addCollisionObject(body.bullet.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // Static colliders sleep: a pair needs one awake body, so two statics never cost a test. A
        // character stays awake so that it touches, and wakes, resting bodies it walks into.
        body.bullet->forceActivationState(body.character ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    body.inWorld = true;
}

void PhysicsScene::ExtractBody(PhysicsBody& body) {
    if (!body.inWorld) return;
    if (body.IsRigid())
        _world->removeRigidBody(body.Rigid());
    else
        _world->removeCollisionObject(body.bullet.get());
    body.inWorld = false;
}

void PhysicsScene::DeleteBody(PhysicsBody* body) {
    ExtractBody(*body);
    body->object->RemoveMirror();
    auto it = std::find(_bodies.begin(), _bodies.end(), body);
    if (it != _bodies.end()) {
        *it = _bodies.back();
        _bodies.pop_back();
    }
    _spares.Give(body);
}

void PhysicsScene::BuildStandalone(PhysicsBody& body) {
    const Vec3 scale = body.object->LossyScale();
    body.shape = BuildColliderShape(*body.collider, scale, body);
    if (!body.bullet) {
        body.bullet.reset(_spares.NewStatic());
        body.bullet->setUserPointer(&body);
    }
    body.bullet->setCollisionShape(body.shape.get());
    int flags = body.character ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.bullet->setCollisionFlags(flags);
    body.syncedScale = scale;
    PlaceStandalone(body, body.object->Position(), body.object->Rotation());
}

void PhysicsScene::BuildRigid(PhysicsBody& body) {
    const Vec3 scale = body.object->LossyScale();
    CollidersOf(body, body.partColliders);
    body.centre = Vec3(0.0f);
    if (body.partColliders.size() == 1) {
        // One collider needs no compound: the body sits at the collider's centre, which also spares
        // Bullet's per-step work (and heap use) for compound pairs.
        body.shape = BuildColliderShape(*body.partColliders[0], scale, body);
        body.centre = ScaledCenter(*body.partColliders[0], scale);
    } else if (body.partColliders.empty()) {
        body.shape = std::make_unique<btEmptyShape>();
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.partColliders.size()));
        for (Collider* c : body.partColliders) {
            body.parts.push_back(BuildColliderShape(*c, scale, body));
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(ScaledCenter(*c, scale))),
                                    body.parts.back().get());
        }
        body.shape = std::move(compound);
    }
    // A body without colliders still falls; it just touches nothing.
    body.trigger = body.partColliders.empty();
    body.syncedScale = scale;

    if (!body.bullet) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.shape.get());
        body.bullet.reset(_spares.NewRigid(info));
        body.bullet->setUserPointer(&body);
        body.Rigid()->setLinearVelocity(ToBt(body.rigidbody->_velocity));
        body.Rigid()->setAngularVelocity(ToBt(body.rigidbody->_angularVelocity));
    }
    body.Rigid()->setWorldTransform(BodyPose(body, body.object->Position(), body.object->Rotation()));
    body.Rigid()->setInterpolationWorldTransform(body.Rigid()->getWorldTransform());
    body.syncedPosition = body.object->Position();
    body.syncedRotation = body.object->Rotation();
    body.syncedStamp = body.object->TransformStamp();
    body.bullet->setCollisionShape(body.shape.get());
    ApplyRigidbodySettings(*body.rigidbody);
}

void PhysicsScene::RebuildShape(PhysicsBody& body) {
    const bool wasInWorld = body.inWorld;
    ExtractBody(body);
    body.bullet->setCollisionShape(nullptr);
    body.shape.reset();
    body.parts.clear();
    body.meshes.clear();
    body.meshSources.clear();
    if (body.IsRigid())
        BuildRigid(body);
    else
        BuildStandalone(body);
    if (wasInWorld) InsertBody(body);
}

void PhysicsScene::AddCollider(Collider& collider) {
    if (collider._body) return;
    GameObject& object = collider.Object();
    if (Claimable(collider)) {
        if (Rigidbody* rb = object.GetComponent<Rigidbody>(); rb && rb->_body) {
            collider._body = rb->_body;
            RebuildShape(*rb->_body);
            return;
        }
    }
    PhysicsBody* body = NewBody(object);
    body->collider = &collider;
    body->trigger = collider.IsTrigger();
    body->character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    body->owner = body->character ? static_cast<const void*>(&object)
                                  : static_cast<const void*>(object.GetComponentInParent<Rigidbody>());
    collider._body = body;
    BuildStandalone(*body);
    InsertBody(*body);
}

void PhysicsScene::RemoveCollider(Collider& collider) {
    PhysicsBody* body = collider._body;
    if (!body) return;
    collider._body = nullptr;
    if (body->IsRigid())
        RebuildShape(*body);
    else
        DeleteBody(body);
}

void PhysicsScene::ReAddCollider(Collider& collider) {
    if (!collider._body) return;
    RemoveCollider(collider);
    AddCollider(collider);
}

void PhysicsScene::MarkShapeDirty(Collider& collider) {
    if (collider._body) RebuildShape(*collider._body);
}

void PhysicsScene::AddRigidbody(Rigidbody& rigidbody) {
    if (rigidbody._body) return;
    GameObject& object = rigidbody.Object();
    PhysicsBody* body = NewBody(object);
    body->rigidbody = &rigidbody;
    body->owner = &rigidbody;
    for (const auto& c : object.Components()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        if (!collider || !collider->_body || collider->_body->IsRigid() || !Claimable(*collider)) continue;
        DeleteBody(collider->_body);
        collider->_body = body;
    }
    rigidbody._body = body;
    BuildRigid(*body);
    InsertBody(*body);
}

void PhysicsScene::RemoveRigidbody(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody._body;
    if (!body) return;
    rigidbody._velocity = ToVec3(body->Rigid()->getLinearVelocity());
    rigidbody._angularVelocity = ToVec3(body->Rigid()->getAngularVelocity());
    std::vector<Collider*> released;
    for (const auto& c : body->object->Components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->_body == body) {
            collider->_body = nullptr;
            if (collider->IsActiveAndEnabled()) released.push_back(collider);
        }
    rigidbody._body = nullptr;
    DeleteBody(body);
    for (Collider* c : released)
        AddCollider(*c);
}

void PhysicsScene::ApplyRigidbodySettings(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody._body;
    if (!body) return;
    btRigidBody* rb = body->Rigid();
    const bool wasInWorld = body->inWorld;
    ExtractBody(*body);
    const bool kinematic = rigidbody._isKinematic;
    const float mass = kinematic ? 0.0f : std::max(1e-4f, rigidbody._mass);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (body->partColliders.empty())
            inertia = btVector3(mass, mass, mass);
        else
            body->shape->calculateLocalInertia(mass, inertia);
    }
    rb->setMassProps(mass, inertia);
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb->setCollisionFlags(flags);
    rb->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    const int c = rigidbody._constraints;
    body->kinematic = kinematic;
    body->constraints = c;
    auto free = [c](int flag) { return (c & flag) ? 0.0f : 1.0f; };
    rb->setLinearFactor(btVector3(free(Rigidbody::FREEZE_POSITION_X), free(Rigidbody::FREEZE_POSITION_Y),
                                  free(Rigidbody::FREEZE_POSITION_Z)));
    rb->setAngularFactor(btVector3(free(Rigidbody::FREEZE_ROTATION_X), free(Rigidbody::FREEZE_ROTATION_Y),
                                   free(Rigidbody::FREEZE_ROTATION_Z)));
    // Turning about a single free axis (two frozen) has no gyroscopic part, so Bullet's solve for it
    // is skipped.
    const int frozenTurns = ((c & Rigidbody::FREEZE_ROTATION_X) ? 1 : 0) +
                            ((c & Rigidbody::FREEZE_ROTATION_Y) ? 1 : 0) +
                            ((c & Rigidbody::FREEZE_ROTATION_Z) ? 1 : 0);
    if (frozenTurns >= 2)
        rb->setFlags(rb->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    else
        rb->setFlags(rb->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    rb->updateInertiaTensor();
    ApplyGravitySetting(*body);
    if (wasInWorld) InsertBody(*body);
    rb->activate(true);
}

void PhysicsScene::ApplyGravitySetting(PhysicsBody& body) {
    btRigidBody* rb = body.Rigid();
    if (body.rigidbody->_useGravity) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(ToBt(_gravity));
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    rb->activate(true);
}

void PhysicsScene::ForgetComponent(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component))
        RemoveCollider(*collider);
    else if (auto* rigidbody = dynamic_cast<Rigidbody*>(&component))
        RemoveRigidbody(*rigidbody);
}

void PhysicsScene::ForgetObject(GameObject& object) {
    for (const auto& c : object.Components())
        ForgetComponent(*c);
}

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

void PhysicsScene::SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
    for (PhysicsBody* body : _bodies)
        if (body->IsRigid()) ApplyGravitySetting(*body);
}

bool PhysicsScene::MayBlockCharacter(const PhysicsBody& character, const PhysicsBody& other) const {
    // Sweeps come between steps, after the game may have moved objects to other layers.
    if (!MayTouch(character, other, character.object->Layer(), other.object->Layer())) return false;
    return other.object != character.object && !other.object->IsChildOf(character.object);
}

void PhysicsScene::PlaceStandalone(PhysicsBody& body, const Vec3& position, const Quat& rotation) {
    const Vec3 offset = rotation * ScaledCenter(*body.collider, body.syncedScale);
    // A character capsule stays upright however its object turns.
    const Quat shapeRotation = body.character ? Quat(1, 0, 0, 0) : rotation;
    body.bullet->setWorldTransform(Pose(position + offset, shapeRotation));
    body.syncedPosition = position;
    body.syncedRotation = rotation;
    body.syncedStamp = body.object->TransformStamp();
    if (body.inWorld) _world->updateSingleAabb(body.bullet.get());
}

void PhysicsScene::SyncBody(PhysicsBody& body, bool applyMoves) {
    if (const int layer = body.object->Layer(); layer != body.layer) {
        // Moved to another layer since the last step: contacts its new layer ignores must stop pushing.
        body.layer = layer;
        DropUntouchablePairs(body);
        if (body.IsRigid() && body.inWorld) body.bullet->activate(true);
    }
    if (body.object->TransformStamp() != body.syncedStamp) SyncPose(body);
    if (!body.IsRigid()) return;
    btRigidBody* rb = body.Rigid();
    if (applyMoves && (body.hasMove || body.hasTurn)) {
        const btTransform& now = rb->getWorldTransform();
        const Quat turn = body.hasTurn ? body.moveRotation : ToQuat(now.getRotation());
        const Vec3 target = body.hasMove ? body.movePosition
                                         : ToVec3(now.getOrigin()) - ToQuat(now.getRotation()) * body.centre;
        rb->setWorldTransform(BodyPose(body, target, turn));
        // A kinematic body keeps its previous pose for interpolation, so Bullet gives it the velocity
        // that pushes what it moves into.
        if (!body.kinematic) rb->setInterpolationWorldTransform(rb->getWorldTransform());
        rb->activate(true);
    }
    body.preStepPosition = ToVec3(rb->getWorldTransform().getOrigin());
}

void PhysicsScene::SyncPose(PhysicsBody& body) {
    GameObject& object = *body.object;
    const Vec3 scale = object.LossyScale();
    const Vec3 position = object.Position();
    const Quat rotation = object.Rotation();
    if (!Finite(scale) || !Finite(position) ||
        !Finite(Vec4(rotation.x, rotation.y, rotation.z, rotation.w))) {
        // Bullet must never see a NaN: the collider stays where it was last sound.
        if (!body.warnedNotFinite)
            Log::Info("Physics: " + object.name + " has a transform that is not a number");
        body.warnedNotFinite = true;
        return;
    }
    // Taken now, with the transform just read: whatever moves it later moves the stamp again.
    body.syncedStamp = object.TransformStamp();
    if (scale != body.syncedScale) RebuildShape(body);
    const bool moved = position != body.syncedPosition || rotation != body.syncedRotation;
    if (!moved) return;
    if (!body.IsRigid()) {
        PlaceStandalone(body, position, rotation);
        return;
    }
    // The game moved the transform: the body jumps there without sweeping or pushing.
    btRigidBody* rb = body.Rigid();
    rb->setWorldTransform(BodyPose(body, position, rotation));
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    rb->activate(true);
    // Rays cast before the next step find it at its new place.
    if (body.inWorld) _world->updateSingleAabb(rb);
    body.syncedPosition = position;
    body.syncedRotation = rotation;
}

void PhysicsScene::SyncTransforms() {
    // No object with a body moved since the last sync (a second query in one frame, or only animated
    // parts and effects moved): nothing to look at.
    if (GameObject::MirroredTransformChanges() == _syncedChanges) return;
    for (PhysicsBody* body : _bodies)
        if (body->object->TransformStamp() != body->syncedStamp) SyncPose(*body);
    _syncedChanges = GameObject::MirroredTransformChanges();
}

void PhysicsScene::WriteBack(PhysicsBody& body) {
    btRigidBody* rb = body.Rigid();
    const bool moves = body.hasMove || body.hasTurn;
    body.hasMove = body.hasTurn = false;
    if (body.kinematic ? !moves : !rb->isActive()) return;
    btTransform pose = rb->getWorldTransform();
    const int frozen = body.constraints;
    if (!body.kinematic && (frozen & Rigidbody::FREEZE_POSITION)) {
        // Contacts may still nudge a frozen axis by their position correction; hold it exactly.
        btVector3 origin = pose.getOrigin();
        btVector3 velocity = rb->getLinearVelocity();
        const int axes[3] = {Rigidbody::FREEZE_POSITION_X, Rigidbody::FREEZE_POSITION_Y,
                             Rigidbody::FREEZE_POSITION_Z};
        for (int i = 0; i < 3; ++i)
            if (frozen & axes[i]) {
                origin[i] = body.preStepPosition[i];
                velocity[i] = 0.0f;
            }
        pose.setOrigin(origin);
        rb->setWorldTransform(pose);
        rb->setLinearVelocity(velocity);
    }
    GameObject& object = *body.object;
    const Quat rotation = ToQuat(pose.getRotation());
    object.SetPositionAndRotation(ToVec3(pose.getOrigin()) - rotation * body.centre, rotation);
    body.syncedPosition = object.Position();
    body.syncedRotation = object.Rotation();
    body.syncedStamp = object.TransformStamp();
}

void PhysicsScene::Step(float dt) {
    for (size_t i = 0; i < _bodies.size(); ++i)
        SyncBody(*_bodies[i], true);
    _world->stepSimulation(dt, 0);
    for (PhysicsBody* body : _bodies)
        if (body->IsRigid()) WriteBack(*body);
    // Every body was synced before the step and written back after it: rays cast before the game next
    // moves a body (the crowd's, every tick) need not look at any of them. Contact callbacks come after.
    _syncedChanges = GameObject::MirroredTransformChanges();
    _contacts.Collect(*_dispatcher);
    DispatchContacts();
}

namespace {
bool Reachable(const GameObject& object) {
    return !object.IsDestroyed() && object.ActiveInHierarchy();
}
} // namespace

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

bool PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                           bool withTriggers, RaycastHit& out) {
    constexpr float LONGEST_RAY = 1e5f;
    const float length = glm::length(direction);
    if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return false;
    const float reach = std::min(maxDistance, LONGEST_RAY);
    const Vec3 end = origin + direction / length * reach;
    SyncTransforms();
    MaskedRayCallback callback(ToBt(origin), ToBt(end), layerMask, withTriggers);
    _world->rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    if (!callback.hasHit()) return false;
    const PhysicsBody* body = BodyOf(callback.m_collisionObject);
    out.point = ToVec3(callback.m_hitPointWorld);
    out.normal = glm::normalize(ToVec3(callback.m_hitNormalWorld));
    out.distance = callback.m_closestHitFraction * reach;
    out.collider = body->collider;
    if (body->IsRigid() && body->partColliders.size() == 1)
        out.collider = body->partColliders[0];
    else if (body->IsRigid() && callback.part >= 0 &&
             callback.part < static_cast<int>(body->partColliders.size()))
        out.collider = body->partColliders[callback.part];
    out.object = out.collider ? &out.collider->Object() : body->object;
    return true;
}

GameObject* PhysicsScene::Tap(const Vec3& origin, const Vec3& direction) {
    constexpr float TAP_REACH = 1000.0f;
    RaycastHit hit;
    if (!Raycast(origin, direction, TAP_REACH, Physics::ALL_LAYERS, true, hit)) return nullptr;
    GameObject& object = *hit.object;
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size() && Reachable(object); ++i) {
        Component* c = components[i].get();
        if (!c->_destroyed) c->OnTapped();
    }
    return &object;
}

bool PhysicsScene::MoveCharacter(CharacterController& controller, const Vec3& delta) {
    // Kept between the capsule and what it stops at, so the next sweep does not start inside.
    constexpr float SKIN = 0.01f;
    constexpr int MAX_SLIDES = 4;
    PhysicsBody& body = *controller._body;
    SyncBody(body, false);
    GameObject& object = *body.object;
    const Vec3 offset = body.syncedRotation * ScaledCenter(controller, body.syncedScale);
    Vec3 position = body.syncedPosition + offset;
    Vec3 remaining = delta;
    const float groundCos = std::cos(controller.SlopeLimit() * MathUtil::DEG2RAD);
    bool grounded = false;
    const auto* shape = static_cast<const btConvexShape*>(body.shape.get());
    for (int slide = 0; slide < MAX_SLIDES; ++slide) {
        const float length = glm::length(remaining);
        if (length < 1e-6f) break;
        const Vec3 direction = remaining / length;
        const btTransform from(btQuaternion::getIdentity(), ToBt(position));
        const btTransform to(btQuaternion::getIdentity(), ToBt(position + remaining));
        CharacterSweepCallback callback(from.getOrigin(), to.getOrigin(), ToBt(direction), body, *this);
        _world->convexSweepTest(shape, from, to, callback);
        if (!callback.hasHit()) {
            position += remaining;
            break;
        }
        const float travel = std::max(0.0f, callback.m_closestHitFraction * length - SKIN);
        position += direction * travel;
        const Vec3 normal = glm::normalize(ToVec3(callback.m_hitNormalWorld));
        if (normal.y >= groundCos) grounded = true;
        const Vec3 left = remaining - direction * travel;
        remaining = left - normal * glm::dot(left, normal);
    }
    object.SetPosition(position - offset);
    PlaceStandalone(body, object.Position(), object.Rotation());
    return grounded;
}
