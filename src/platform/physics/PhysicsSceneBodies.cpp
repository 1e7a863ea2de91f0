// The scene's bodies: made from colliders and rigid bodies, rebuilt when their shape or settings change,
// put into Bullet's world and taken out.
#include "platform/physics/PhysicsScene.h"

#include "platform/CharacterController.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/physics/FloorContacts.h"
#include "platform/physics/SceneHelpers.h"
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>

using namespace scene_detail;

namespace {
// Every collider of this object that belongs to the body, in component order.
void CollidersOf(const PhysicsBody& body, std::vector<Collider*>& out) {
    // BuildRigid passes the body's own partColliders as out, so the list from the last build has
    // to go first. Component order then becomes the index of each compound child.
    out.clear();
    for (const auto& c : body.object->Components())
        if (auto* collider = dynamic_cast<Collider*>(c.get());
            collider && collider->AttachedRigidbody() == body.rigidbody)
            out.push_back(collider);
}
} // namespace

// Triggers, mesh colliders and character controllers keep a standalone body even when their object
// has a Rigidbody; the others merge into the rigid body's shape.
bool PhysicsScene::Claimable(const Collider& collider) {
    return !collider.IsTrigger() && collider.GetShape() != Collider::Shape::Mesh &&
           !dynamic_cast<const CharacterController*>(&collider);
}

// Gives a body with its identity and the object's current pose, but no shape and no Bullet object
// yet: BuildStandalone or BuildRigid must follow before InsertBody. AddMirror here is paired with
// RemoveMirror in DeleteBody and the scene's destructor.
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
        // The mask has every bit except the static one, and standalone bodies are all in the
        // static group, so triggers, characters and static colliders pair with rigid bodies but
        // not with each other.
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

// Leaves the _body pointers of the collider or rigidbody alone, so each caller clears or redirects
// them itself.
void PhysicsScene::DeleteBody(PhysicsBody* body) {
    ExtractBody(*body);
    body->object->RemoveMirror();
    auto it = std::find(_bodies.begin(), _bodies.end(), body);
    // The last body fills the gap, so removal moves one entry but does not keep the order:
    // deleting B from A, B, C, D leaves A, D, C.
    if (it != _bodies.end()) {
        *it = _bodies.back();
        _bodies.pop_back();
    }
    // From here the body belongs to the pool again and the caller must not read it.
    _spares.Give(body);
}

void PhysicsScene::BuildStandalone(PhysicsBody& body) {
    const Vec3 scale = body.object->LossyScale();
    body.shape = BuildColliderShape(*body.collider, scale, body);
    // A rebuild keeps the Bullet object and swaps only what hangs on it, so the user pointer that
    // BodyOf reads is set once.
    if (!body.bullet) {
        body.bullet.reset(_spares.NewStatic());
        body.bullet->setUserPointer(&body);
    }
    body.bullet->setCollisionShape(body.shape.get());
    int flags = body.character ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.bullet->setCollisionFlags(flags);
    // Comes after the shape and flags, because the mark depends on the body being a still box that
    // answers contacts.
    FloorContacts::Mark(body);
    body.syncedScale = scale;
    PlaceStandalone(body, body.object->Position(), body.object->Rotation());
}

// Picks the cheapest shape for the number of colliders: the collider's own shape for one, an empty
// shape for none, a compound for more. The rigidbody must already point at this body, as
// ApplyRigidbodySettings at the end finds it through there.
void PhysicsScene::BuildRigid(PhysicsBody& body) {
    const Vec3 scale = body.object->LossyScale();
    CollidersOf(body, body.partColliders);
    // A body that goes from one collider to two or none would otherwise keep the old offset.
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
            // The compound only refers to its children, so parts owns them. Children go in by the
            // order of partColliders, which lets a child index from a hit name its collider.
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
        // Mass zero is only a placeholder; ApplyRigidbodySettings sets the real mass and inertia
        // below.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.shape.get());
        body.bullet.reset(_spares.NewRigid(info));
        body.bullet->setUserPointer(&body);
        // The component's speeds seed a new Bullet object only. On a rebuild the existing object
        // keeps the speeds it has, so changing a collider does not stop a moving body.
        body.Rigid()->setLinearVelocity(ToBt(body.rigidbody->_velocity));
        body.Rigid()->setAngularVelocity(ToBt(body.rigidbody->_angularVelocity));
    }
    body.Rigid()->setWorldTransform(BodyPose(body, body.object->Position(), body.object->Rotation()));
    // Bullet works out a kinematic body's speed from the difference between these two poses, so
    // leaving the old one would turn this placement into a burst of speed.
    body.Rigid()->setInterpolationWorldTransform(body.Rigid()->getWorldTransform());
    // Recording the pose and stamp used here keeps the next sync from taking it for a move of the
    // object.
    body.syncedPosition = body.object->Position();
    body.syncedRotation = body.object->Rotation();
    body.syncedStamp = body.object->TransformStamp();
    body.bullet->setCollisionShape(body.shape.get());
    ApplyRigidbodySettings(*body.rigidbody);
}

// Tears down from user to used: the Bullet object lets go of the shape, the shape goes before its
// parts, and those before the triangle data they read. The body is out of the world throughout,
// and one that was not in it stays out.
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
        // A Rigidbody that has no body yet is passed over: the collider gets a standalone body,
        // which AddRigidbody takes over later.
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
    // AddRigidbody uses the component's address as owner too, so a trigger or mesh collider that
    // finds that Rigidbody here never touches its body.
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
    // A rigid body outlives its last collider: the rebuild gives it an empty shape and it goes on
    // falling.
    if (body->IsRigid())
        RebuildShape(*body);
    else
        DeleteBody(body);
}

void PhysicsScene::ReAddCollider(Collider& collider) {
    if (!collider._body) return;
    // Removing and adding again lets Claimable decide afresh, so a collider turned trigger leaves
    // the rigid body for a standalone one, and the reverse.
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
        // Only colliders that hold a standalone body now are taken over; those without a body are
        // left as they are.
        if (!collider || !collider->_body || collider->_body->IsRigid() || !Claimable(*collider)) continue;
        DeleteBody(collider->_body);
        collider->_body = body;
    }
    // Must come before BuildRigid, whose call to ApplyRigidbodySettings returns at once while this
    // is null, leaving the body with mass zero.
    rigidbody._body = body;
    BuildRigid(*body);
    InsertBody(*body);
}

void PhysicsScene::RemoveRigidbody(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody._body;
    if (!body) return;
    // Saved so that a later AddRigidbody can start the new Bullet object at these speeds.
    rigidbody._velocity = ToVec3(body->Rigid()->getLinearVelocity());
    rigidbody._angularVelocity = ToVec3(body->Rigid()->getAngularVelocity());
    std::vector<Collider*> released;
    for (const auto& c : body->object->Components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->_body == body) {
            collider->_body = nullptr;
            if (collider->IsActiveAndEnabled()) released.push_back(collider);
        }
    // Cleared before the released colliders are added again, or AddCollider would find the old
    // body and join them to it.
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
    // Bullet sorts a body by its static and kinematic flags when it is added, so mass and flags
    // change outside the world.
    ExtractBody(*body);
    const bool kinematic = rigidbody._isKinematic;
    // Bullet treats mass zero as immovable, so a dynamic body set to 0 gets 0.0001 and still
    // falls.
    const float mass = kinematic ? 0.0f : std::max(1e-4f, rigidbody._mass);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        // An empty shape cannot compute an inertia (Bullet asserts), so the mass stands in on each
        // axis and the body can still turn.
        if (body->partColliders.empty())
            inertia = btVector3(mass, mass, mass);
        else
            body->shape->calculateLocalInertia(mass, inertia);
    }
    rb->setMassProps(mass, inertia);
    // Read after setMassProps, which itself sets or clears the static flag according to the mass.
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb->setCollisionFlags(flags);
    // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION and a body that stops
    // being kinematic could then never sleep.
    rb->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    const int c = rigidbody._constraints;
    body->kinematic = kinematic;
    body->constraints = c;
    // Bullet multiplies motion by these factors per axis: freezing only position Y gives (1, 0,
    // 1).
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
    // The world-space inertia follows from the new local inertia and the present rotation;
    // setMassProps does not refresh it.
    rb->updateInertiaTensor();
    ApplyGravitySetting(*body);
    FloorContacts::Mark(*body);
    if (wasInWorld) InsertBody(*body);
    rb->activate(true);
}

void PhysicsScene::ApplyGravitySetting(PhysicsBody& body) {
    btRigidBody* rb = body.Rigid();
    if (body.rigidbody->_useGravity) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(ToBt(_gravity));
    } else {
        // Without this flag, adding the body to the world would overwrite its zero gravity with
        // the world's.
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    // A sleeping body would otherwise hang where it rests until something touched it.
    rb->activate(true);
}

void PhysicsScene::ForgetComponent(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component))
        RemoveCollider(*collider);
    else if (auto* rigidbody = dynamic_cast<Rigidbody*>(&component))
        RemoveRigidbody(*rigidbody);
}

// Works in either component order. If the Rigidbody comes first, its active colliders briefly get
// standalone bodies, which go when the loop reaches them.
void PhysicsScene::ForgetObject(GameObject& object) {
    for (const auto& c : object.Components())
        ForgetComponent(*c);
}
