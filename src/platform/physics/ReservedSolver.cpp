#include "platform/physics/ReservedSolver.h"

#include <cmath>

namespace {
ReservedSolver::Rows g_defaultRows = ReservedSolver::Rows::Vector;

ReservedSolver::Rows Buildable(ReservedSolver::Rows rows) {
    return ReservedSolver::INLINE_ROWS_BUILT ? rows : ReservedSolver::Rows::Stock;
}
} // namespace

ReservedSolver::Rows ReservedSolver::DefaultRows() {
    return Buildable(g_defaultRows);
}

void ReservedSolver::SetDefaultRows(Rows rows) {
    g_defaultRows = rows;
}

ReservedSolver::ReservedSolver(int bodies) : ReservedSolver(bodies, DefaultRows()) {}

#if !ZW_SOLVER_ROWS_INLINE
ReservedSolver::ReservedSolver(int, Rows) : _rows(Rows::Stock) {}
#else

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// This file is built without fused multiply-adds (see CMakeLists.txt): each row must round exactly as
// Bullet's own, or a crowd would drift apart from what the same scene does elsewhere.

#if defined(__GNUC__)
#define ZW_INLINE inline __attribute__((always_inline))
#else
#define ZW_INLINE inline
#endif

namespace {
// Contact points the solver expects per body, for its working arrays.
constexpr int CONTACTS_PER_BODY = 8;

// Bullet's scalar arithmetic, operation for operation.
struct PortableRows {
    // Clamps a row's accumulated impulse to its limits: the new total goes to applied, the change made is
    // returned.
    template <bool Upper>
    static btScalar Clamp(btScalar delta, btScalar& applied, const btSolverConstraint& row) {
        const btScalar sum = applied + delta;
        if (sum < row.m_lowerLimit) {
            delta = row.m_lowerLimit - applied;
            applied = row.m_lowerLimit;
        } else if (Upper && sum > row.m_upperLimit) {
            delta = row.m_upperLimit - applied;
            applied = row.m_upperLimit;
        } else {
            applied = sum;
        }
        return delta;
    }

    // The change of a row's velocity along it from each body: each body's two dot products, as Bullet
    // sums them.
    static void Velocities(const btSolverConstraint& row, const btVector3& linearA, const btVector3& angularA,
                           const btVector3& linearB, const btVector3& angularB, btScalar& a, btScalar& b) {
        a = row.m_contactNormal1.dot(linearA) + row.m_relpos1CrossNormal.dot(angularA);
        b = row.m_contactNormal2.dot(linearB) + row.m_relpos2CrossNormal.dot(angularB);
    }

    static void Apply(const btSolverBody& body, btVector3& linear, btVector3& angular, const btVector3& normal,
                      const btVector3& angularComponent, btScalar impulse) {
        if (!body.m_originalBody) return;
        linear += normal * body.m_invMass * impulse * body.m_linearFactor;
        angular += angularComponent * (impulse * body.m_angularFactor);
    }
};

#if defined(__SSE2__)
// The same products and sums, four lanes at a time: every lane is rounded as its scalar operation would
// be, and sums keep Bullet's order, (x + y) + z.
struct VectorRows {
    // A clamp without branches does more work than the branches' wrong guesses cost.
    template <bool Upper>
    static btScalar Clamp(btScalar delta, btScalar& applied, const btSolverConstraint& row) {
        return PortableRows::Clamp<Upper>(delta, applied, row);
    }
    static __m128 Load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }
    // Adds to x, y and z; the fourth lane is left as it is.
    static void AddTo(btVector3& v, __m128 change) {
        const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
        _mm_storeu_ps(v.m_floats, _mm_add_ps(Load(v), _mm_and_ps(change, xyz)));
    }

    static void Velocities(const btSolverConstraint& row, const btVector3& linearA, const btVector3& angularA,
                           const btVector3& linearB, const btVector3& angularB, btScalar& a, btScalar& b) {
        const __m128 la = _mm_mul_ps(Load(row.m_contactNormal1), Load(linearA));
        const __m128 aa = _mm_mul_ps(Load(row.m_relpos1CrossNormal), Load(angularA));
        const __m128 lb = _mm_mul_ps(Load(row.m_contactNormal2), Load(linearB));
        const __m128 ab = _mm_mul_ps(Load(row.m_relpos2CrossNormal), Load(angularB));
        // Transposed: x, y and z of the four products, each in a register of its own.
        const __m128 lowA = _mm_unpacklo_ps(la, aa);
        const __m128 lowB = _mm_unpacklo_ps(lb, ab);
        const __m128 highA = _mm_unpackhi_ps(la, aa);
        const __m128 highB = _mm_unpackhi_ps(lb, ab);
        const __m128 x = _mm_movelh_ps(lowA, lowB);
        const __m128 y = _mm_movehl_ps(lowB, lowA);
        const __m128 z = _mm_movelh_ps(highA, highB);
        const __m128 dots = _mm_add_ps(_mm_add_ps(x, y), z);
        // Each body's linear dot plus its angular one.
        const __m128 sums = _mm_add_ps(dots, _mm_shuffle_ps(dots, dots, _MM_SHUFFLE(2, 3, 0, 1)));
        a = _mm_cvtss_f32(sums);
        b = _mm_cvtss_f32(_mm_movehl_ps(sums, sums));
    }

    static void Apply(const btSolverBody& body, btVector3& linear, btVector3& angular, const btVector3& normal,
                      const btVector3& angularComponent, btScalar impulse) {
        if (!body.m_originalBody) return;
        const __m128 d = _mm_set1_ps(impulse);
        AddTo(linear,
              _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Load(normal), Load(body.m_invMass)), d), Load(body.m_linearFactor)));
        AddTo(angular, _mm_mul_ps(Load(angularComponent), _mm_mul_ps(d, Load(body.m_angularFactor))));
    }
};
#else
using VectorRows = PortableRows;
#endif

// How much a row's impulse moved, as Bullet measures it for the iterations' residual.
inline btScalar Residual(btScalar delta, const btSolverConstraint& row) {
    return static_cast<btScalar>(delta * (1. / row.m_jacDiagABInv));
}

// Inlined into each pass, so that the pass's loop holds the whole row.
// One row of a contact (only pushes) or, with an upper limit, of friction or a joint.
template <class Kernel, bool Upper>
ZW_INLINE btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
    btScalar delta = row.m_rhs - btScalar(row.m_appliedImpulse) * row.m_cfm;
    btScalar velocityA, velocityB;
    Kernel::Velocities(row, a.m_deltaLinearVelocity, a.m_deltaAngularVelocity, b.m_deltaLinearVelocity,
                       b.m_deltaAngularVelocity, velocityA, velocityB);
    delta -= velocityA * row.m_jacDiagABInv;
    delta -= velocityB * row.m_jacDiagABInv;
    delta = Kernel::template Clamp<Upper>(delta, row.m_appliedImpulse, row);
    Kernel::Apply(a, a.m_deltaLinearVelocity, a.m_deltaAngularVelocity, row.m_contactNormal1,
                  row.m_angularComponentA, delta);
    Kernel::Apply(b, b.m_deltaLinearVelocity, b.m_deltaAngularVelocity, row.m_contactNormal2,
                  row.m_angularComponentB, delta);
    return Residual(delta, row);
}

// A contact's push out of penetration, on the bodies' separate push velocities.
template <class Kernel> ZW_INLINE btScalar SolvePush(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
    if (!row.m_rhsPenetration) return Residual(0.0f, row);
    btScalar delta = row.m_rhsPenetration - btScalar(row.m_appliedPushImpulse) * row.m_cfm;
    btScalar velocityA, velocityB;
    Kernel::Velocities(row, a.m_pushVelocity, a.m_turnVelocity, b.m_pushVelocity, b.m_turnVelocity, velocityA,
                       velocityB);
    delta -= velocityA * row.m_jacDiagABInv;
    delta -= velocityB * row.m_jacDiagABInv;
    delta = Kernel::template Clamp<false>(delta, row.m_appliedPushImpulse, row);
    Kernel::Apply(a, a.m_pushVelocity, a.m_turnVelocity, row.m_contactNormal1, row.m_angularComponentA, delta);
    Kernel::Apply(b, b.m_pushVelocity, b.m_turnVelocity, row.m_contactNormal2, row.m_angularComponentB, delta);
    return Residual(delta, row);
}

// Whether a contact's push does anything, or measures anything but zero.
bool Pushes(const btSolverConstraint& row) {
    return row.m_rhsPenetration != 0.0f || row.m_jacDiagABInv == 0.0f || std::isnan(row.m_jacDiagABInv);
}

inline void Track(btScalar& worst, btScalar residual) {
    worst = btMax(worst, residual * residual);
}
} // namespace

ReservedSolver::ReservedSolver(int bodies, Rows rows) : _rows(Buildable(rows)) {
    const int contacts = CONTACTS_PER_BODY * bodies;
    m_tmpSolverBodyPool.reserve(bodies + 1);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(contacts);
    _pushes.reserve(contacts);
}

bool ReservedSolver::SolvesInline(const btContactSolverInfo& info) {
    // The rows inline are Bullet's scalar ones: a build of Bullet with vector rows keeps its own loop.
    return _rows != Rows::Stock && !(info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS)) &&
           m_resolveSingleConstraintRowGeneric == getScalarConstraintRowSolverGeneric() &&
           m_resolveSingleConstraintRowLowerLimit == getScalarConstraintRowSolverLowerLimit();
}

btScalar ReservedSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                      btPersistentManifold** manifolds, int numManifolds,
                                                      btTypedConstraint** constraints, int numConstraints,
                                                      const btContactSolverInfo& info, btIDebugDraw* drawer) {
    const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, drawer);
    _pushes.resizeNoInitialize(0);
    if (_rows == Rows::Stock) return result;
    for (int j = 0; j < m_tmpSolverContactConstraintPool.size(); ++j)
        if (Pushes(m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]]))
            _pushes.push_back(m_orderTmpConstraintPool[j]);
    return result;
}

btScalar ReservedSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                              btPersistentManifold** manifolds, int numManifolds,
                                              btTypedConstraint** constraints, int numConstraints,
                                              const btContactSolverInfo& info, btIDebugDraw* drawer) {
    if (!SolvesInline(info))
        return btSequentialImpulseConstraintSolver::solveSingleIteration(
            iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, drawer);
    return _rows == Rows::Vector ? Iterate<VectorRows>(iteration, constraints, numConstraints, info)
                                 : Iterate<PortableRows>(iteration, constraints, numConstraints, info);
}

template <class Kernel>
btScalar ReservedSolver::Iterate(int iteration, btTypedConstraint** constraints, int numConstraints,
                                 const btContactSolverInfo& info) {
    btScalar worst = 0.0f;
    for (int j = 0; j < m_tmpSolverNonContactConstraintPool.size(); ++j) {
        btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
        if (iteration < row.m_overrideNumSolverIterations)
            Track(worst, SolveRow<Kernel, true>(BodyA(row), BodyB(row), row));
    }
    if (iteration >= info.m_numIterations) return worst;
    for (int j = 0; j < numConstraints; ++j) {
        if (!constraints[j]->isEnabled()) continue;
        const int a = getOrInitSolverBody(constraints[j]->getRigidBodyA(), info.m_timeStep);
        const int b = getOrInitSolverBody(constraints[j]->getRigidBodyB(), info.m_timeStep);
        constraints[j]->solveConstraintObsolete(m_tmpSolverBodyPool[a], m_tmpSolverBodyPool[b], info.m_timeStep);
    }
    const int contacts = m_tmpSolverContactConstraintPool.size();
    for (int j = 0; j < contacts; ++j) {
        const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
        Track(worst, SolveRow<Kernel, false>(BodyA(row), BodyB(row), row));
    }
    return SolveFriction<Kernel>(worst);
}

template <class Kernel> btScalar ReservedSolver::SolveFriction(btScalar worst) {
    const int frictions = m_tmpSolverContactFrictionConstraintPool.size();
    for (int j = 0; j < frictions; ++j) {
        btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
        const btScalar total = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
        if (total > btScalar(0)) {
            row.m_lowerLimit = -(row.m_friction * total);
            row.m_upperLimit = row.m_friction * total;
            Track(worst, SolveRow<Kernel, true>(BodyA(row), BodyB(row), row));
        }
    }
    const int rollings = m_tmpSolverContactRollingFrictionConstraintPool.size();
    for (int j = 0; j < rollings; ++j) {
        btSolverConstraint& row = m_tmpSolverContactRollingFrictionConstraintPool[j];
        const btScalar total = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
        if (total > btScalar(0)) {
            btScalar magnitude = row.m_friction * total;
            if (magnitude > row.m_friction) magnitude = row.m_friction;
            row.m_lowerLimit = -magnitude;
            row.m_upperLimit = magnitude;
            Track(worst, SolveRow<Kernel, true>(BodyA(row), BodyB(row), row));
        }
    }
    return worst;
}

void ReservedSolver::solveGroupCacheFriendlySplitImpulseIterations(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info, btIDebugDraw* drawer) {
    if (!SolvesInline(info)) {
        btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySplitImpulseIterations(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, drawer);
        return;
    }
    if (_rows == Rows::Vector)
        Push<VectorRows>(info);
    else
        Push<PortableRows>(info);
}

template <class Kernel> void ReservedSolver::Push(const btContactSolverInfo& info) {
    if (!info.m_splitImpulse) return;
    for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
        // The contacts left out would each measure a change of nothing.
        btScalar worst = 0.0f;
        for (int j = 0; j < _pushes.size(); ++j) {
            const btSolverConstraint& row = m_tmpSolverContactConstraintPool[_pushes[j]];
            Track(worst, SolvePush<Kernel>(BodyA(row), BodyB(row), row));
        }
        if (worst <= info.m_leastSquaresResidualThreshold || iteration >= info.m_numIterations - 1) break;
    }
}
#endif
