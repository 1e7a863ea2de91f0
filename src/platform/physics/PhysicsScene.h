#pragma once
// The Bullet world behind PhysicsWorld: bodies of colliders and rigid bodies, the layer contact
// switches, ray casts, the character sweep and the new-contact reports.
#include "platform/Collider.h"
#include "platform/Physics.h"
#include "platform/physics/BodyPool.h"
#include "platform/physics/CapsuleBoxAlgorithm.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/FloorContacts.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/ReservedDynamicsWorld.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CharacterController;
class Component;
class LayerFilterDispatcher;

class PhysicsScene {
public:
    // bodies: how many bodies the world should hold without its pools growing during play.
    explicit PhysicsScene(int bodies);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The scene of the running PhysicsWorld, or null when there is none.
    static PhysicsScene* Current();
    // Heap blocks Bullet asked for since start, for the benchmark's steady-frame figure.
    static uint64_t BulletAllocations();

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Trigger flag changed: the collider may join or leave its rigid body.
    void ReAddCollider(Collider& collider);
    void MarkShapeDirty(Collider& collider);
    bool Holds(const Collider& collider) const { return collider._body != nullptr; }
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    // Mass, kinematic flag, gravity or freezes changed.
    void ApplyRigidbodySettings(Rigidbody& rigidbody);
    void ApplyGravitySetting(PhysicsBody& body);
    void ForgetObject(GameObject& object);
    void ForgetComponent(Component& component);

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                 bool withTriggers, RaycastHit& out);
    GameObject* Tap(const Vec3& origin, const Vec3& direction);
    // Moves a character capsule by delta with sliding; returns whether it touched ground.
    bool MoveCharacter(CharacterController& controller, const Vec3& delta);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool LayersIgnored(int layerA, int layerB) const;
    // Whether two bodies may touch at all (layers, owners, triggers), during a step: by the layers taken
    // before it.
    bool MayTouch(const PhysicsBody& a, const PhysicsBody& b) const;
    // Whether a body stops a character: not its own children, not triggers, not an ignored layer.
    bool MayBlockCharacter(const PhysicsBody& character, const PhysicsBody& other) const;
    void SetGravity(const Vec3& gravity);
    Vec3 Gravity() const { return _gravity; }

    void Step(float dt);
    // Brings the Bullet poses up to date with objects moved since the last step.
    void SyncTransforms();

private:
    PhysicsBody* NewBody(GameObject& object);
    void InsertBody(PhysicsBody& body);
    void ExtractBody(PhysicsBody& body);
    void DeleteBody(PhysicsBody* body);
    void BuildStandalone(PhysicsBody& body);
    void BuildRigid(PhysicsBody& body);
    void RebuildShape(PhysicsBody& body);
    // Applies the coming MovePosition/MoveRotation (applyMoves) after SyncPose, when the object moved.
    void SyncBody(PhysicsBody& body, bool applyMoves);
    // Takes the object's transform into the body (a moved object teleports its body; a new scale rebuilds
    // it).
    void SyncPose(PhysicsBody& body);
    void PlaceStandalone(PhysicsBody& body, const Vec3& position, const Quat& rotation);
    void WriteBack(PhysicsBody& body);
    void DispatchContacts();
    static bool Claimable(const Collider& collider);
    bool MayTouch(const PhysicsBody& a, const PhysicsBody& b, int layerA, int layerB) const;
    // Drops the contact points of this body's pairs that may no longer touch (by the objects' layers now):
    // they would go on pushing. Its other pairs keep theirs, so their contacts are not reported anew.
    void DropUntouchablePairs(PhysicsBody& body);
    class UntouchablePairCleaner;

    int _allocatorHook; // installs the counting allocator before any Bullet object exists
    FloorContacts _floors;
    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<LayerFilterDispatcher> _dispatcher;
    std::unique_ptr<btOverlappingPairCache> _pairCache; // the broadphase's, which does not own it
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    CapsuleBoxAlgorithm::CreateFunc _capsuleBox;
    CapsuleBoxAlgorithm::CreateFunc _boxCapsule;
    std::unique_ptr<ReservedDynamicsWorld> _world;

    std::vector<PhysicsBody*> _bodies;
    BodyPool _spares;
    ContactTracker _contacts;
    std::array<uint32_t, 32> _ignoredLayers{};
    Vec3 _gravity{0.0f, -9.81f, 0.0f};
    uint32_t _lastSerial = 0;
    uint64_t _syncedChanges = ~uint64_t{0}; // GameObject::MirroredTransformChanges() at the last full sync
};
