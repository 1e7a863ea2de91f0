#pragma once
// Upright capsules standing on the top face of a still box (a unit on the floor), resolved in closed form
// beside Bullet's solver instead of in it. Such a contact only ever pushes straight up and rubs sideways,
// so the solver's rows for it come down to: the body may not sink (its downward speed is cut to what
// closes the gap), and what that cut took rubs off its sideways speed, up to the friction's share. Every
// other contact (walls, neighbours, capsules over an edge, tilted or frozen bodies) stays Bullet's.
//
// Each step: the dispatcher's pair pass offers every overlapping pair (Take); after the solver, before
// the bodies move, Resolve sets the speeds; after they moved, Settle lifts what sank deeper than the
// solver would let a contact stay. The touching ones are reported like any contact (Supports()).
#include "platform/Math.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

class LayerFilterDispatcher;
struct PhysicsBody;

class FloorContacts {
public:
    struct Support {
        btRigidBody* body;
        const btCollisionObject* floor;
        btScalar gap;      // from the capsule's lowest point down to the face; below zero it has sunk
        btScalar friction; // the two objects' combined friction
        btVector3 up;      // the face's normal
        btVector3 point;   // the lowest point of the capsule, on the face's normal line
    };

    explicit FloorContacts(int bodies);

    // Installs the pair pass on this dispatcher; Take runs there for every overlapping pair.
    void Attach(LayerFilterDispatcher& dispatcher);
    void Begin() { _supports.clear(); }
    void Resolve(const btContactSolverInfo& info, btScalar timeStep);
    void Settle(const btContactSolverInfo& info);
    const std::vector<Support>& Supports() const { return _supports; }

    // Marks a body built or set anew for the pair pass, on its Bullet object, which the pass reads anyway:
    // a capsule that may stand in closed form (a single capsule, free to move, only its yaw free to turn;
    // its pose is checked on every step) or a box that may carry it (still, answering contacts).
    static void Mark(PhysicsBody& body);

private:
    // True when the pair is a capsule on a face and was resolved here (Bullet's contact for it emptied).
    bool Take(btBroadphasePair& pair, btCollisionDispatcher& dispatcher);
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

    std::vector<Support> _supports;
};
