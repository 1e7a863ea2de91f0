#pragma once
// Bullet's dynamics world with every working array that grows while a crowd gathers sized up front: the
// island manager's, the broadphase trees' search stacks, and the batches of islands handed to the solver.
// The solver sees the same batches in the same order as with Bullet's own island callback, so the
// physics is unchanged; only the heap stays quiet during play.
// Like the solver's inline rows it reaches into Bullet 3.24's members; a build without those rows
// (cmake/SolverRows.cmake) makes it Bullet's own world.
#include "SolverSettings.h"

class FloorContacts;

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

class ReservedDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    // bodies and manifolds: how many the world should hold without growing its arrays.
    ReservedDynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                          btCollisionConfiguration* config, int bodies, int manifolds);

    // Floor contacts resolved beside the solver: their speeds before the bodies move, their sinking after.
    void SetFloors(FloorContacts* floors) { _floors = floors; }

protected:
    void integrateTransforms(btScalar timeStep) override;
    // Bullet works out here where every body will be after the step, for bounds that cover the whole
    // step's motion; a world that asks for no such bounds only needs the damping.
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    FloorContacts* _floors = nullptr;

public:
#if ZW_SOLVER_ROWS_INLINE
    void solveConstraints(btContactSolverInfo& info) override;

protected:
    // Bullet works out every body's next pose here to see whether it moves fast enough to need a sweep;
    // a body with no speed set for sweeps never does, so only the others are looked at.
    void createPredictiveContacts(btScalar timeStep) override;

private:
    // Whether the solver is Bullet's stock one (or runs its rows as that does): then so does the world.
    bool StockSolver() const;

    // Collects islands into batches of at least the solver info's minimum batch size, as Bullet does.
    class IslandBatcher : public btSimulationIslandManager::IslandCallback {
    public:
        IslandBatcher(int bodies, int manifolds);
        void Begin(btContactSolverInfo& info, btConstraintSolver& solver, btIDebugDraw* drawer,
                   btDispatcher* dispatcher);
        void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                           int numManifolds, int islandId) override;
        // Solves what is still batched (also when nothing is, as Bullet does).
        void Flush();

    private:
        btContactSolverInfo* _info = nullptr;
        btConstraintSolver* _solver = nullptr;
        btIDebugDraw* _drawer = nullptr;
        btDispatcher* _dispatcher = nullptr;
        btAlignedObjectArray<btCollisionObject*> _bodies;
        btAlignedObjectArray<btPersistentManifold*> _manifolds;
    };

    IslandBatcher _batcher;
    btAlignedObjectArray<btRigidBody*> _sweeping; // the bodies createPredictiveContacts looks at
#endif
};
