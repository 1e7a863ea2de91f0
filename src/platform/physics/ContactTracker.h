#pragma once
// Which bodies touch after each step, and which of those pairs are new since the step before: a pair
// is reported once when it starts touching, not on every step it stays in contact.
#include "platform/physics/PhysicsBody.h"

#include <cstdint>
#include <vector>

class ContactTracker {
public:
    struct Event {
        GameObject* a;
        GameObject* b;
        Vec3 point;
        Vec3 normalOnB; // from b towards a
    };

    ContactTracker();
    // Reads the dispatcher's contact manifolds after a step; new touching pairs become Events().
    void Collect(btDispatcher& dispatcher);
    const std::vector<Event>& Events() const { return _events; }
    void ClearEvents() { _events.clear(); }

private:
    struct Pair {
        uint64_t key; // the two bodies' serials, smaller first
        int manifold;
        bool operator<(const Pair& o) const { return key < o.key; }
    };

    std::vector<Pair> _pairs;
    std::vector<Pair> _previous;
    std::vector<Event> _events;
};
