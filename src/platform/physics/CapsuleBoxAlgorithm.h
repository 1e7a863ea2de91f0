#pragma once
// Contacts between a capsule and a box whose axes the capsule's own axis runs along: an upright unit on a
// floor or against a wall. The closest points then follow from clamping, in a few dozen operations, where
// Bullet's general convex path iterates GJK. A capsule at any other angle takes the general path.
#include <btBulletDynamicsCommon.h>

class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped,
                        btCollisionAlgorithmCreateFunc* general);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (_manifold && _ownManifold) manifolds.push_back(_manifold);
    }

    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        // The general convex-convex creator, for capsules that are not aligned with the box.
        btCollisionAlgorithmCreateFunc* general = nullptr;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    // False when the capsule is not aligned with the box: the caller takes the general path.
    bool AlignedContacts(const btCollisionObjectWrapper* capsule, const btCollisionObjectWrapper* box,
                         btManifoldResult* result);

    btPersistentManifold* _manifold = nullptr;
    bool _ownManifold = false;
    bool _swapped;
    btCollisionAlgorithmCreateFunc* _generalCreate;
    btCollisionAlgorithm* _general = nullptr; // made on the first unaligned contact, sharing the manifold
};
