#pragma once
// Bullet's sequential impulse solver, with changes that leave its results unchanged to the bit:
// - its working arrays are sized up front (Bullet sizes several to the exact count a step needs, so a
//   crowd that gathers would reallocate them step after step);
// - its iterations solve each row inline. Bullet's own build reaches every row through two calls and a
//   function pointer, and on most desktops and phones that row is its scalar fallback; here the same
//   arithmetic, rounded the same way in the same order, runs in the loop itself, with the products of a
//   row taken four at a time where the processor has vector registers;
// - the passes that push bodies out of each other skip the contacts that do not overlap.
// Modes this loop does not cover (randomised order, interleaved friction) fall back to Bullet's own.
// The loop reaches into members Bullet keeps protected, as Bullet 3.24 has them: a build against any other
// version leaves it out (cmake/SolverRows.cmake), and every solver then solves as Bullet's stock one.
#include "SolverSettings.h"

#include <btBulletDynamicsCommon.h>

#if ZW_SOLVER_ROWS_INLINE && BT_BULLET_VERSION != ZW_SOLVER_ROWS_BULLET
#error "The inline solver rows are written against another Bullet: configure with -DZW_INLINE_SOLVER_ROWS=OFF"
#endif

class ReservedSolver : public btSequentialImpulseConstraintSolver {
public:
    // How the rows are solved; all round exactly as Bullet's scalar rows do. Vector and Portable run the
    // rows inline (with vector registers or without); Stock runs Bullet's own loop throughout.
    enum class Rows { Vector, Portable, Stock };
    // Whether this build has the inline rows; without them every solver's rows are Stock.
    static constexpr bool INLINE_ROWS_BUILT = ZW_SOLVER_ROWS_INLINE;

    // The rows of the solvers made from now on without naming theirs: Vector unless set (Stock in a build
    // without the inline rows, whatever is set).
    static Rows DefaultRows();
    static void SetDefaultRows(Rows rows);

    // bodies: how many bodies the solver should hold without growing its arrays.
    explicit ReservedSolver(int bodies);
    ReservedSolver(int bodies, Rows rows);

    Rows RowsSolved() const { return _rows; }

#if ZW_SOLVER_ROWS_INLINE
protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                          int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info, btIDebugDraw* drawer) override;
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* drawer) override;
    void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                       btPersistentManifold** manifolds, int numManifolds,
                                                       btTypedConstraint** constraints, int numConstraints,
                                                       const btContactSolverInfo& info,
                                                       btIDebugDraw* drawer) override;

private:
    // Whether the loop here reproduces Bullet's in this solver mode with Bullet's rows as built.
    bool SolvesInline(const btContactSolverInfo& info);
    template <class Kernel>
    btScalar Iterate(int iteration, btTypedConstraint** constraints, int numConstraints,
                     const btContactSolverInfo& info);
    // The friction rows limited by their contacts' impulses, then the rolling friction rows.
    template <class Kernel> btScalar SolveFriction(btScalar worst);
    template <class Kernel> void Push(const btContactSolverInfo& info);

    btSolverBody& BodyA(const btSolverConstraint& row) { return m_tmpSolverBodyPool[row.m_solverBodyIdA]; }
    btSolverBody& BodyB(const btSolverConstraint& row) { return m_tmpSolverBodyPool[row.m_solverBodyIdB]; }

    // The contacts, in solving order, whose push out of penetration does anything.
    btAlignedObjectArray<int> _pushes;
#endif

private:
    Rows _rows;
};
