#include "physics/PhysicsScenes.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/physics/ReservedDynamicsWorld.h"
#include "platform/physics/ReservedSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace {
// Piles of capsules dropped onto a floor, one pile per island, in a plain Bullet world of type World
// solved by a Solver.
struct Layout {
    int piles;
    int perPile;
    int batchSize; // the solver info's minimum batch size
    bool splitIslands;
    bool chained = false; // each body of a pile hangs on to the one before it by a joint
    bool sweeping = false; // every other body is swept along its motion when it moves fast
    bool rolling = false; // the bodies and the floor resist rolling and spinning
    bool bouncy = false; // the bodies and the floor bounce back
    bool pushers = false; // a kinematic wall sweeps through each pile, moved by its motion state
};

// A solver that counts the rolling friction rows it is given, so that a case meant to solve them can
// show it did.
class RollCountingSolver : public ReservedSolver {
public:
    using ReservedSolver::ReservedSolver;
    int rollingRows = 0;

protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                          int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info, btIDebugDraw* drawer) override {
        const btScalar result = ReservedSolver::solveGroupCacheFriendlySetup(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, drawer);
        rollingRows += m_tmpSolverContactRollingFrictionConstraintPool.size();
        return result;
    }
};

template <class World, class Solver> class Piles {
public:
    explicit Piles(const Layout& layout, ReservedSolver::Rows rows = ReservedSolver::Rows::Vector) {
        _dispatcher = std::make_unique<btCollisionDispatcher>(&_config);
        const int bodies = layout.piles * layout.perPile + 1;
        if constexpr (std::is_base_of_v<ReservedSolver, Solver>)
            _solver = std::make_unique<Solver>(bodies, rows);
        else
            _solver = std::make_unique<Solver>();
        if constexpr (std::is_same_v<World, ReservedDynamicsWorld>)
            _world = std::make_unique<World>(_dispatcher.get(), &_broadphase, _solver.get(), &_config, bodies,
                                             6 * bodies);
        else
            _world = std::make_unique<World>(_dispatcher.get(), &_broadphase, _solver.get(), &_config);
        _world->getSolverInfo().m_minimumSolverBatchSize = layout.batchSize;
        _world->getSimulationIslandManager()->setSplitIslands(layout.splitIslands);
        Add(_floorShape, 0.0f, btVector3(0, -0.5f, 0));
        Surface(layout);
        for (int p = 0; p < layout.piles; ++p) {
            // Piles far enough apart never touch: each is an island of its own.
            // Swept piles fall from high enough to move faster than the sweep threshold.
            const btVector3 base(static_cast<float>(p % 6) * 8.0f - 20.0f, layout.sweeping ? 9.2f : 1.2f,
                                 static_cast<float>(p / 6) * 8.0f - 20.0f);
            for (int i = 0; i < layout.perPile; ++i) {
                // A loose heap: bodies side by side and stacked, a little off the grid so they tumble.
                const btVector3 offset(static_cast<float>(i % 3) * 1.05f + 0.01f * static_cast<float>(i),
                                       static_cast<float>(i / 9) * 2.1f,
                                       static_cast<float>((i / 3) % 3) * 1.05f);
                const bool swept = layout.sweeping && i % 2 == 1;
                // A swept body is a ball: the sphere swept from its centre reaches what it falls onto.
                Add(swept ? static_cast<btCollisionShape&>(_ballShape) : _capsuleShape, 1.0f, base + offset);
                if (layout.chained && i > 0) Chain(*_bodies[_bodies.size() - 2], *_bodies.back());
                if (swept) {
                    _bodies.back()->setCcdMotionThreshold(0.05f);
                    _bodies.back()->setCcdSweptSphereRadius(0.45f);
                }
                Surface(layout);
            }
            if (layout.pushers) AddPusher(base + btVector3(-3.0f, 0.0f, 1.0f));
        }
    }
    ~Piles() {
        for (auto& joint : _joints)
            _world->removeConstraint(joint.get());
        for (auto& body : _bodies)
            _world->removeRigidBody(body.get());
    }

    void Step(int steps) {
        constexpr float DT = 1.0f / 60.0f;
        for (int s = 0; s < steps; ++s) {
            // Each wall walks across its pile and back, a few metres each way.
            ++_steps;
            const float speed = (_steps / 150) % 2 == 0 ? 1.5f : -1.5f;
            for (auto& pusher : _pushers) {
                btTransform pose;
                pusher->getWorldTransform(pose);
                pose.getOrigin() += btVector3(speed * DT, 0, 0);
                pusher->setWorldTransform(pose);
            }
            _world->stepSimulation(DT, 0);
        }
    }

    const Solver& TheSolver() const { return *_solver; }

    // Every body's pose and velocity, as raw bits.
    std::vector<uint32_t> State() const {
        std::vector<uint32_t> state;
        auto put = [&state](const btVector3& v) {
            for (int k = 0; k < 3; ++k) {
                uint32_t bits;
                std::memcpy(&bits, &v[k], sizeof bits);
                state.push_back(bits);
            }
        };
        for (const auto& body : _bodies) {
            put(body->getWorldTransform().getOrigin());
            const btQuaternion q = body->getWorldTransform().getRotation();
            put(btVector3(q.x(), q.y(), q.z()));
            put(body->getLinearVelocity());
            state.push_back(static_cast<uint32_t>(body->getActivationState()));
        }
        return state;
    }

    int Sleeping() const {
        int count = 0;
        for (const auto& body : _bodies)
            count += body->getActivationState() == ISLAND_SLEEPING && body->getInvMass() > 0.0f ? 1 : 0;
        return count;
    }

private:
    void Add(btCollisionShape& shape, float mass, const btVector3& position) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(position);
        _bodies.push_back(std::make_unique<btRigidBody>(info));
        _world->addRigidBody(_bodies.back().get());
    }

    // The surface of the body added last.
    void Surface(const Layout& layout) {
        btRigidBody& body = *_bodies.back();
        if (layout.rolling) {
            body.setRollingFriction(0.05f);
            body.setSpinningFriction(0.05f);
        }
        if (layout.bouncy) body.setRestitution(0.7f);
    }

    // A wall moved by its motion state, as the game moves its kinematic bodies: Bullet takes its velocity
    // from each step's move.
    void AddPusher(const btVector3& position) {
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(position + btVector3(0, 0.5f, 0));
        _pushers.push_back(std::make_unique<btDefaultMotionState>(pose));
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, _pushers.back().get(), &_wallShape);
        _bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& wall = *_bodies.back();
        wall.setCollisionFlags(wall.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        wall.setActivationState(DISABLE_DEACTIVATION);
        _world->addRigidBody(&wall);
    }

    // A ball joint halfway between the two bodies.
    void Chain(btRigidBody& a, btRigidBody& b) {
        const btVector3 middle = (a.getWorldTransform().getOrigin() + b.getWorldTransform().getOrigin()) * 0.5f;
        _joints.push_back(std::make_unique<btPoint2PointConstraint>(
            a, b, a.getWorldTransform().inverse()(middle), b.getWorldTransform().inverse()(middle)));
        _world->addConstraint(_joints.back().get(), true);
    }

    btDefaultCollisionConfiguration _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    btDbvtBroadphase _broadphase;
    std::unique_ptr<Solver> _solver;
    btBoxShape _floorShape{btVector3(40, 0.5f, 40)};
    btCapsuleShape _capsuleShape{0.5f, 1.0f};
    btSphereShape _ballShape{0.5f};
    btBoxShape _wallShape{btVector3(0.25f, 1.0f, 2.0f)};
    std::vector<std::unique_ptr<btDefaultMotionState>> _pushers;
    int _steps = 0;
    std::unique_ptr<World> _world;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> _joints;
};

// A crowd walking into one heap at the middle of the floor, through the engine's own physics world.
class Gathering : public Component {
protected:
    void FixedUpdate() override {
        auto* body = Object().GetComponent<Rigidbody>();
        const Vec3 to = -Object().Position();
        const Vec3 flat(to.x, 0.0f, to.z);
        if (glm::length(flat) > 1e-3f)
            body->SetVelocity(glm::normalize(flat) * 3.0f + Vec3(0, body->Velocity().y, 0));
    }
};
} // namespace

// The world that sizes its arrays up front hands the solver the same islands in the same batches as
// Bullet's own, and the solver that runs its rows inline rounds each as Bullet's does, with vector
// registers or without: the same piles end bit for bit in the same state, whatever the batching, with
// contacts, friction, pushes out of penetration, joints, swept bodies, rolling and spinning friction,
// bounces and kinematic walls pushing through. Run as Bullet's stock solver, it is Bullet's exactly too.
TEST(ReservedWorldTest, SolvesTheIslandsExactlyAsBulletsOwnWorld) {
    struct Case {
        const char* what;
        Layout layout;
    };
    const Case cases[] = {
        {"one island bigger than a batch", {1, 90, 128, true}},
        {"many small islands batched together", {24, 6, 128, true}},
        {"islands larger and smaller than a batch", {12, 27, 128, true}},
        {"no batching", {8, 9, 1, true}},
        {"islands not split", {8, 9, 128, false}},
        {"piles held together by joints", {6, 9, 128, true, true}},
        {"fast bodies swept", {8, 9, 128, true, false, true}},
        {"rolling and spinning friction", {8, 9, 128, true, false, false, true}},
        {"bouncing bodies", {8, 9, 128, true, false, false, false, true}},
        {"kinematic walls pushing through the piles", {8, 9, 128, true, false, false, false, false, true}},
        {"all of it at once, unbatched", {6, 18, 1, true, false, true, true, true, true}},
    };
    int sleeping = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Piles<btDiscreteDynamicsWorld, btSequentialImpulseConstraintSolver> bullets(c.layout);
        Piles<ReservedDynamicsWorld, RollCountingSolver> ours(c.layout);
        Piles<ReservedDynamicsWorld, ReservedSolver> portable(c.layout, ReservedSolver::Rows::Portable);
        Piles<ReservedDynamicsWorld, ReservedSolver> stock(c.layout, ReservedSolver::Rows::Stock);
        // Long enough for most heaps to settle and fall asleep.
        for (int round = 0; round < 4; ++round) {
            bullets.Step(60);
            ours.Step(60);
            portable.Step(60);
            stock.Step(60);
            ASSERT_EQ(bullets.State(), ours.State()) << "after " << (round + 1) << " s";
            ASSERT_EQ(bullets.State(), portable.State()) << "without vector registers, after " << (round + 1) << " s";
            ASSERT_EQ(bullets.State(), stock.State()) << "as the stock solver, after " << (round + 1) << " s";
        }
        if (c.layout.rolling) {
            EXPECT_GT(ours.TheSolver().rollingRows, 0) << "no rolling friction was solved";
        }
        sleeping += ours.Sleeping();
    }
    EXPECT_GT(sleeping, 0) << "some heaps should have come to rest, so that sleeping islands were skipped";
}

// While a crowd gathers into one heap its islands grow step after step; the world was sized for it, so
// the physics library takes nothing from the heap once play is under way.
TEST(ReservedWorldTest, AGatheringCrowdTakesNothingFromTheHeap) {
    if (!ReservedSolver::INLINE_ROWS_BUILT) {
        GTEST_SKIP() << "built with Bullet's stock solver, which sizes its arrays as it goes";
    }
    constexpr int CROWD = 400;
    SteppedClock clock;
    Engine engine(clock);
    PhysicsWorld physics(CROWD + 8);
    engine.AddSystem(&physics);
    Scene& scene = engine.GetScene();
    MakeBox(scene, "Floor", Vec3(0, -0.5f, 0), Vec3(120, 1, 120));
    for (int i = 0; i < CROWD; ++i) {
        // Rings of twenty, each further out: they reach the heap one ring after another.
        const float angle = static_cast<float>(i % 20) / 20.0f * 2.0f * MathUtil::PI;
        const float radius = 6.0f + 2.5f * static_cast<float>(i / 20);
        GameObject* o = scene.CreateObject("Walker");
        o->SetPosition(Vec3(std::cos(angle) * radius, 1.0f, std::sin(angle) * radius));
        o->AddComponent<Rigidbody>()->SetConstraints(Rigidbody::FREEZE_ROTATION);
        o->AddComponent<CapsuleCollider>(0.5f, 2.0f);
        o->AddComponent<Gathering>();
    }
    auto step = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            clock.Advance(0.02);
            engine.RunFrame();
        }
    };
    step(150);
    const uint64_t before = PhysicsWorld::LibraryAllocations();
    step(350);
    EXPECT_EQ(PhysicsWorld::LibraryAllocations() - before, 0u);
    scene.DestroyAllNow();
    engine.RemoveSystem(&physics);
}

// A body that falls asleep leaves the broadphase's tree of moving bodies, and one that wakes joins it
// again: each move frees a tree node and takes another. Bullet's small blocks are kept for reuse, so rows of
// balls put to sleep and woken again and again take nothing from the heap after the first round.
TEST(ReservedWorldTest, BodiesFallingAsleepAndWakingTakeNothingFromTheHeap) {
    if (!ReservedSolver::INLINE_ROWS_BUILT) {
        GTEST_SKIP() << "built with Bullet's stock solver, which sizes its arrays as it goes";
    }
    SteppedClock clock;
    Engine engine(clock);
    PhysicsWorld physics(64);
    engine.AddSystem(&physics);
    Scene& scene = engine.GetScene();
    MakeFloor(scene);
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 40; ++i)
        balls.push_back(MakeBall(scene, "Ball", Vec3(static_cast<float>(i % 8) * 2.0f - 8.0f, 0.5f,
                                                     static_cast<float>(i / 8) * 2.0f - 4.0f)));
    auto step = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            clock.Advance(0.02);
            engine.RunFrame();
        }
    };
    uint64_t before = 0;
    for (int round = 0; round < 4; ++round) {
        if (round == 1) before = PhysicsWorld::LibraryAllocations();
        step(150); // three seconds at rest: asleep
        for (Rigidbody* ball : balls)
            ball->SetVelocity(Vec3(0, 2, 0)); // a hop wakes each
        step(50);
    }
    EXPECT_EQ(PhysicsWorld::LibraryAllocations() - before, 0u);
    scene.DestroyAllNow();
    engine.RemoveSystem(&physics);
}

// The engine's physics world takes the solver chosen before it is made: a crowd walking into one heap ends
// bit for bit where it does with the other solver.
TEST(ReservedWorldTest, TheEnginesWorldPlaysTheSameWithEitherSolver) {
    auto play = [](PhysicsWorld::Solver solver) {
        EXPECT_EQ(PhysicsWorld::UseSolver(solver),
                  ReservedSolver::INLINE_ROWS_BUILT ? solver : PhysicsWorld::Solver::Stock);
        SteppedClock clock;
        Engine engine(clock);
        PhysicsWorld physics(128);
        engine.AddSystem(&physics);
        Scene& scene = engine.GetScene();
        MakeBox(scene, "Floor", Vec3(0, -0.5f, 0), Vec3(60, 1, 60));
        std::vector<GameObject*> walkers;
        for (int i = 0; i < 100; ++i) {
            const float angle = static_cast<float>(i % 20) / 20.0f * 2.0f * MathUtil::PI;
            const float radius = 5.0f + 2.5f * static_cast<float>(i / 20);
            GameObject* o = scene.CreateObject("Walker");
            o->SetPosition(Vec3(std::cos(angle) * radius, 1.0f, std::sin(angle) * radius));
            o->AddComponent<Rigidbody>();
            o->AddComponent<CapsuleCollider>(0.5f, 2.0f);
            o->AddComponent<Gathering>();
            walkers.push_back(o);
        }
        for (int f = 0; f < 300; ++f) {
            clock.Advance(0.02);
            engine.RunFrame();
        }
        std::vector<uint32_t> state;
        for (GameObject* o : walkers)
            for (int k = 0; k < 3; ++k) {
                uint32_t bits;
                std::memcpy(&bits, &o->Position()[k], sizeof bits);
                state.push_back(bits);
            }
        scene.DestroyAllNow();
        engine.RemoveSystem(&physics);
        return state;
    };
    const std::vector<uint32_t> stock = play(PhysicsWorld::Solver::Stock);
    const std::vector<uint32_t> inlined = play(PhysicsWorld::Solver::Inline);
    EXPECT_EQ(PhysicsWorld::SolverInUse(),
              ReservedSolver::INLINE_ROWS_BUILT ? PhysicsWorld::Solver::Inline : PhysicsWorld::Solver::Stock);
    EXPECT_EQ(stock, inlined);
}
