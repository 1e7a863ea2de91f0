#pragma once
// Bodies that left the world, kept for the next ones: a unit summoned in play takes a body record and the
// storage of a Bullet object that an earlier unit gave back, instead of the heap. Each Bullet object is
// made anew in its storage (constructed afresh), so a reused body starts exactly as a new one.
#include "platform/physics/PhysicsBody.h"

#include <vector>

class BodyPool {
public:
    // bodies: how many records and objects the lists hold without growing.
    explicit BodyPool(int bodies);
    ~BodyPool();
    BodyPool(const BodyPool&) = delete;
    BodyPool& operator=(const BodyPool&) = delete;

    // A record as a new one: every field at its start value.
    PhysicsBody* Take();
    // A record out of the world: its Bullet object and shapes go, their storage and the record stay.
    void Give(PhysicsBody* body);
    btCollisionObject* NewStatic();
    btRigidBody* NewRigid(const btRigidBody::btRigidBodyConstructionInfo& info);

private:
    std::vector<PhysicsBody*> _records;
    std::vector<void*> _statics; // storage of destroyed btCollisionObjects
    std::vector<void*> _rigids;  // of destroyed btRigidBodies
};
