#include "platform/physics/CapsuleBoxAlgorithm.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {
// How close to one the capsule axis's component along a box axis must be to count as aligned (about a
// quarter of a degree): an upright body with frozen tilt stays far within it.
constexpr btScalar ALIGNED = 0.99999f;
// Shorter overlaps get one contact point in their middle instead of one at each end.
constexpr btScalar SPAN = 1e-4f;

btScalar Sign(btScalar v) {
    return v < 0.0f ? -1.0f : 1.0f;
}
} // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool swapped,
                                         btCollisionAlgorithmCreateFunc* general)
    : btActivatingCollisionAlgorithm(ci, body0, body1), _swapped(swapped), _generalCreate(general) {
    const btCollisionObjectWrapper* capsule = swapped ? body1 : body0;
    const btCollisionObjectWrapper* box = swapped ? body0 : body1;
    if (m_dispatcher->needsCollision(capsule->getCollisionObject(), box->getCollisionObject())) {
        _manifold = m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
        _ownManifold = true;
    }
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (_general) {
        _general->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(_general);
    }
    if (_ownManifold && _manifold) m_dispatcher->releaseManifold(_manifold);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
    if (!_manifold) return;
    const btCollisionObjectWrapper* capsule = _swapped ? body1 : body0;
    const btCollisionObjectWrapper* box = _swapped ? body0 : body1;
    result->setPersistentManifold(_manifold);
    if (AlignedContacts(capsule, box, result)) {
        if (_ownManifold && _manifold->getNumContacts()) result->refreshContactPoints();
        return;
    }
    if (!_general) {
        btCollisionAlgorithmConstructionInfo ci(m_dispatcher, 0);
        ci.m_manifold = _manifold;
        _general = _generalCreate->CreateCollisionAlgorithm(ci, capsule, box);
    }
    // In the manifold's order (capsule first): the result reads its points that way round.
    _general->processCollision(capsule, box, info, result);
    if (_ownManifold && _manifold->getNumContacts()) result->refreshContactPoints();
}

bool CapsuleBoxAlgorithm::AlignedContacts(const btCollisionObjectWrapper* capsuleWrap,
                                          const btCollisionObjectWrapper* boxWrap, btManifoldResult* result) {
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btTransform& capsulePose = capsuleWrap->getWorldTransform();
    const int up = capsule->getUpAxis();
    // The capsule's axis in the box's frame: btVector3 * btMatrix3x3 multiplies by the transpose.
    const btVector3 axis = capsulePose.getBasis().getColumn(up) * boxPose.getBasis();
    int k = -1;
    for (int a = 0; a < 3; ++a)
        if (std::abs(axis[a]) >= ALIGNED) k = a;
    if (k < 0) return false;

    const btScalar radius = capsule->getRadius();
    const btScalar half = capsule->getHalfHeight();
    const btVector3 e = box->getHalfExtentsWithMargin();
    const btVector3 c = boxPose.invXform(capsulePose.getOrigin());
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    const btScalar reach = _manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;

    // The segment's stretch along k that lies within the box's slab, or the end nearest to it.
    const btScalar low = std::max(c[k] - half, -e[k]);
    const btScalar high = std::min(c[k] + half, e[k]);
    const bool overlaps = low <= high;
    btVector3 onSegment = c;
    btVector3 onBox;
    onBox[i] = std::clamp(c[i], -e[i], e[i]);
    onBox[j] = std::clamp(c[j], -e[j], e[j]);
    if (overlaps) {
        onSegment[k] = onBox[k] = 0.5f * (low + high);
    } else if (c[k] - half > e[k]) {
        onSegment[k] = c[k] - half;
        onBox[k] = e[k];
    } else {
        onSegment[k] = c[k] + half;
        onBox[k] = -e[k];
    }

    btVector3 normal(0, 0, 0); // box frame, from the box towards the capsule
    btScalar depth;
    const btVector3 gap = onSegment - onBox;
    const btScalar gap2 = gap.length2();
    if (gap2 > SIMD_EPSILON * SIMD_EPSILON) {
        const btScalar distance = std::sqrt(gap2);
        depth = distance - radius;
        if (depth > reach) return true;
        normal = gap / distance;
    } else {
        // The segment reaches into the box: leave by the face that needs the least travel.
        btScalar least = e[i] - std::abs(c[i]);
        int face = i;
        btScalar side = Sign(c[i]);
        if (e[j] - std::abs(c[j]) < least) {
            least = e[j] - std::abs(c[j]);
            face = j;
            side = Sign(c[j]);
        }
        const btScalar upwards = e[k] - (c[k] - half), downwards = (c[k] + half) + e[k];
        if (std::min(upwards, downwards) < least) {
            least = std::min(upwards, downwards);
            face = k;
            side = upwards <= downwards ? 1.0f : -1.0f;
            onSegment[k] = side > 0.0f ? c[k] - half : c[k] + half;
        }
        onBox = onSegment;
        onBox[face] = side * e[face];
        normal[face] = side;
        depth = -least - radius;
    }

    const btVector3 worldNormal = boxPose.getBasis() * normal;
    // A side contact touches the whole overlap: one point at each end keeps the capsule from rocking.
    if (overlaps && normal[k] == 0.0f && high - low > SPAN) {
        for (const btScalar along : {low, high}) {
            btVector3 point = onBox;
            point[k] = along;
            result->addContactPoint(worldNormal, boxPose(point), depth);
        }
        return true;
    }
    result->addContactPoint(worldNormal, boxPose(onBox), depth);
    return true;
}

btCollisionAlgorithm*
CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                          const btCollisionObjectWrapper* body0,
                                                          const btCollisionObjectWrapper* body1) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(ci, body0, body1, m_swapped, general);
}
