/*
 * Replaces stages of Bullet's step: the prediction of motion, the moving of bodies and, in builds
 * with the inline rows, predictive contacts and the solving of constraints. In a solve, the island
 * manager hands its islands to the batcher, which passes them to the solver in groups, between the
 * solver's prepareSolve and allSolved. A solver that runs stock rows sends both of those later
 * stages back to Bullet's versions.
 */
#include "platform/physics/ReservedDynamicsWorld.h"

#include "platform/physics/FloorContacts.h"
#include "platform/physics/ReservedSolver.h"

void ReservedDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        body->applyDamping(timeStep);
        // The predicted pose goes into the interpolation transform, so without continuous
        // detection that transform is left alone here.
        if (getDispatchInfo().m_useContinuous)
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

// The base call turns velocities into poses, so speeds changed by Resolve count in this very step,
// while Settle works on bodies already moved. Without floors this is Bullet's plain integration.
void ReservedDynamicsWorld::integrateTransforms(btScalar timeStep) {
    if (_floors) _floors->Resolve(getSolverInfo(), timeStep);
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    if (_floors) _floors->Settle(getSolverInfo());
}

#if !ZW_SOLVER_ROWS_INLINE
// The two capacities are accepted so that callers need not know which build they are in, but
// nothing is reserved.
ReservedDynamicsWorld::ReservedDynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase,
                                             btConstraintSolver* solver, btCollisionConfiguration* config,
                                             int, int)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}
#else

namespace {
// The island manager keeps its working arrays private. An explicit instantiation may name private members,
// so this template, instantiated once per member below, hands out a pointer to each.
template <class Tag, typename Tag::Type member> struct Reach {
    // A friend defined inside the template comes into being when Reach is instantiated, and
    // returns the member pointer given as the template argument.
    friend typename Tag::Type MemberOf(Tag) { return member; }
};
struct IslandManifolds {
    using Type = btAlignedObjectArray<btPersistentManifold*> btSimulationIslandManager::*;
    // Declares the function that Reach defines, so that a call with this tag as its argument finds
    // it.
    friend Type MemberOf(IslandManifolds);
};
struct IslandBodies {
    using Type = btAlignedObjectArray<btCollisionObject*> btSimulationIslandManager::*;
    friend Type MemberOf(IslandBodies);
};
// These instantiations define the two MemberOf functions; without them the calls in the
// constructor would not link.
template struct Reach<IslandManifolds, &btSimulationIslandManager::m_islandmanifold>;
template struct Reach<IslandBodies, &btSimulationIslandManager::m_islandBodies>;

// Node pairs the broadphase trees' search may hold at once; Bullet starts at 128 and doubles.
constexpr int TREE_STACK = 4096;

template <class T> void Reserve(btAlignedObjectArray<T>& array, int count) {
    if (array.capacity() < count) array.reserve(count);
}
} // namespace

// Takes the expected numbers of bodies and manifolds as starting capacities, not limits: a larger
// crowd still works, but its arrays grow on the heap.
ReservedDynamicsWorld::ReservedDynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase,
                                             btConstraintSolver* solver, btCollisionConfiguration* config,
                                             int bodies, int manifolds)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), _batcher(bodies, manifolds) {
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    Reserve(islands.*MemberOf(IslandManifolds{}), manifolds);
    Reserve(islands.*MemberOf(IslandBodies{}), bodies);
    // Room for this many elements; each step's reset only resizes within it.
    islands.getUnionFind().allocate(bodies);
    for (btDbvt& tree : broadphase->m_sets)
        Reserve(tree.m_stkStack, TREE_STACK);
    getCollisionObjectArray().reserve(bodies);
    m_nonStaticRigidBodies.reserve(bodies);
    _sweeping.reserve(bodies);
}

bool ReservedDynamicsWorld::StockSolver() const {
    // The cast gives null for any solver that is not a ReservedSolver, and such a solver counts as
    // stock.
    const auto* solver = dynamic_cast<const ReservedSolver*>(m_constraintSolver);
    return !solver || solver->RowsSolved() == ReservedSolver::Rows::Stock;
}

void ReservedDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    if (StockSolver()) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
    }
    // The predictive manifolds of the step before go back first, or they would pile up beside the
    // new ones.
    releasePredictiveContacts();
    // Emptied with its capacity kept, so refilling it stays off the heap up to the reserved count.
    _sweeping.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // A threshold of zero means the body is never swept.
        if (getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold())
            _sweeping.push_back(body);
        else
            body->setHitFraction(1.f); // all Bullet would have done with it
    }
    // With nothing to sweep there is no first element to take the address of.
    if (_sweeping.size() > 0) createPredictiveContactsInternal(&_sweeping[0], _sweeping.size(), timeStep);
}

void ReservedDynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    // Joints need Bullet's own sorting by island; the game has none, so this is the path it takes.
    // With Bullet's stock solver, the world is Bullet's own too.
    if (getNumConstraints() > 0 || StockSolver()) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    // Begin must come before the islands are built, since processIsland uses the solver and
    // settings it stores. Flush must come after, as the last islands may not have filled a batch,
    // and before allSolved ends the solve.
    _batcher.Begin(info, *m_constraintSolver, getDebugDrawer(), getDispatcher());
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &_batcher);
    _batcher.Flush();
    m_constraintSolver->allSolved(info, getDebugDrawer());
}

ReservedDynamicsWorld::IslandBatcher::IslandBatcher(int bodies, int manifolds) {
    _bodies.reserve(bodies);
    _manifolds.reserve(manifolds);
}

// The pointers are borrowed for one solve and set afresh by the next.
void ReservedDynamicsWorld::IslandBatcher::Begin(btContactSolverInfo& info, btConstraintSolver& solver,
                                                 btIDebugDraw* drawer, btDispatcher* dispatcher) {
    _info = &info;
    _solver = &solver;
    _drawer = drawer;
    _dispatcher = dispatcher;
    _bodies.resize(0);
    _manifolds.resize(0);
}

void ReservedDynamicsWorld::IslandBatcher::processIsland(btCollisionObject** bodies, int numBodies,
                                                         btPersistentManifold** manifolds, int numManifolds,
                                                         int islandId) {
    // A negative id: islands are not split, everything comes at once. A batch size of one: no batching.
    if (islandId < 0 || _info->m_minimumSolverBatchSize <= 1) {
        // Joints are passed as none, here and in Flush, because solveConstraints leaves a world
        // with joints to Bullet.
        _solver->solveGroup(bodies, numBodies, manifolds, numManifolds, nullptr, 0, *_info, _drawer,
                            _dispatcher);
        return;
    }
    for (int i = 0; i < numBodies; ++i)
        _bodies.push_back(bodies[i]);
    for (int i = 0; i < numManifolds; ++i)
        _manifolds.push_back(manifolds[i]);
    // Whole islands are added before the check, so none is split between batches. With a minimum
    // of 128, islands of 100 and 40 manifolds go out together at 140, while exactly 128 still
    // waits.
    if (_manifolds.size() > _info->m_minimumSolverBatchSize) Flush();
}

void ReservedDynamicsWorld::IslandBatcher::Flush() {
    // An empty array has no first element, so null goes with its zero count.
    _solver->solveGroup(_bodies.size() ? &_bodies[0] : nullptr, _bodies.size(),
                        _manifolds.size() ? &_manifolds[0] : nullptr, _manifolds.size(), nullptr, 0, *_info,
                        _drawer, _dispatcher);
    // Cleared so that no island is solved twice; the memory stays for the next batch.
    _bodies.resize(0);
    _manifolds.resize(0);
}
#endif
