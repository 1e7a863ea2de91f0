/*
 * Recycles physics bodies through three free lists: body records, raw storage for plain collision
 * objects and raw storage for rigid bodies. Give strips a body, destroys its Bullet object in
 * place and files the pieces. Take, NewStatic and NewRigid hand out the piece filed last, or
 * allocate when their list is empty.
 */
#include "platform/physics/BodyPool.h"

#include <new>
#include <utility>

BodyPool::BodyPool(int bodies) {
    _records.reserve(static_cast<size_t>(bodies));
    _statics.reserve(static_cast<size_t>(bodies));
    _rigids.reserve(static_cast<size_t>(bodies));
}

BodyPool::~BodyPool() {
    for (PhysicsBody* body : _records)
        delete body;
    // Bullet's objects take their storage through its aligned allocator; it goes back the same way.
    for (void* storage : _statics)
        btAlignedFree(storage);
    for (void* storage : _rigids)
        btAlignedFree(storage);
}

PhysicsBody* BodyPool::Take() {
    if (_records.empty()) return new PhysicsBody();
    PhysicsBody* body = _records.back();
    _records.pop_back();
    return body;
}

void BodyPool::Give(PhysicsBody* body) {
    if (btCollisionObject* object = body->bullet.release()) {
        // Asked while the object still lives. The lists stay apart because a rigid body is larger
        // than a plain object's storage.
        const bool rigid = btRigidBody::upcast(object) != nullptr;
        object->~btCollisionObject();
        (rigid ? _rigids : _statics).push_back(object);
    }
    // The shapes before the triangle data they read.
    body->shape.reset();
    body->parts.clear();
    body->meshes.clear();
    body->meshSources.clear();
    std::vector<Collider*> partColliders = std::move(body->partColliders);
    partColliders.clear();
    *body = PhysicsBody();
    body->partColliders = std::move(partColliders); // its room kept
    _records.push_back(body);
}

btCollisionObject* BodyPool::NewStatic() {
    if (_statics.empty()) return new btCollisionObject();
    void* storage = _statics.back();
    _statics.pop_back();
    // The global placement form bypasses the operator new that Bullet's classes declare
    // themselves.
    return ::new (storage) btCollisionObject();
}

btRigidBody* BodyPool::NewRigid(const btRigidBody::btRigidBodyConstructionInfo& info) {
    if (_rigids.empty()) return new btRigidBody(info);
    void* storage = _rigids.back();
    _rigids.pop_back();
    return ::new (storage) btRigidBody(info);
}
