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
    // How the contacts are solved. Inline: the solver's rows run in its own loop, with the working arrays
    // sized up front (builds against the Bullet version those rows are written for); Stock: Bullet's own
    // solver and world throughout. Both give the same physics to the bit; Inline is quicker and keeps the
    // heap quiet in play.
    enum class Solver { Inline, Stock };
    // The solver of the worlds made from now on (Inline unless set; always Stock in a build without the
    // inline rows). Returns what those worlds will use.
    static Solver UseSolver(Solver solver);
    static Solver SolverInUse();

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
    // The time every world of the process spent in its steps, and how many steps (the autoplay report's
    // physics share, which is what the page's wasm SIMD build speeds up).
    static double StepSeconds();
    static uint64_t Steps();

private:
    std::unique_ptr<PhysicsScene> _scene;
};
