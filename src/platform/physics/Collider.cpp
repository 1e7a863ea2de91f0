/*
 * Passes a collider's changes on to the current physics scene: enabling adds it, disabling removes
 * it, a trigger switch re-adds it and a new shape or centre marks it dirty. Without a scene only
 * the fields change.
 */
#include "platform/Collider.h"

#include "platform/physics/PhysicsScene.h"

void Collider::SetTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->ReAddCollider(*this);
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return _body ? _body->rigidbody : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->MarkShapeDirty(*this);
}
