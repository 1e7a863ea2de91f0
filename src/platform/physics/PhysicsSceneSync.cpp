// Poses between the game's objects and Bullet's bodies: objects moved by the game are taken into the
// world before a step (and before a query), the bodies' poses written back after it.
#include "platform/physics/PhysicsScene.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/physics/SceneHelpers.h"
#include "platform/physics/ShapeBuilder.h"

using namespace scene_detail;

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

