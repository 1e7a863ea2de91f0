#pragma once
// The physics system: Bullet behind the engine's frame. One exists per engine; the backend adds it,
// tests add their own. Colliders and rigid bodies join it while they are enabled and active.
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Ray.h"

#include <cstdint>
#include <memory>

class PhysicsScene;

class PhysicsWorld : public EngineSystem {
public:
    // How many bodies a world holds before its pools grow: a room, or the arena at its fullest.
    static constexpr int DEFAULT_BODIES = 256;

    // bodies: how many bodies this world should hold without growing its pools in play (0: the default).
    explicit PhysicsWorld(int bodies = 0);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Casts the pointer ray and calls OnTapped on every component of the nearest collider's object
    // (any layer, triggers included). Returns the object tapped, or null.
    GameObject* Tap(const Ray& ray);

    // A pointer press this frame taps through the main camera, unless a UI graphic takes it.
    void BeginFrame() override;
    void PhysicsStep(float dt) override;
    void ObjectDestroyed(GameObject& object) override;
    void ComponentDestroyed(Component& component) override;

    // Blocks the physics library took from the heap since start (it bypasses operator new).
    static uint64_t LibraryAllocations();

private:
    std::unique_ptr<PhysicsScene> _scene;
};
