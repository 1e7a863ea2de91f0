#pragma once
// Which bodies touch after each step, and which of those pairs are new since the step before: a pair
// is reported once when it starts touching, not on every step it stays in contact.
#include "platform/physics/FloorContacts.h"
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
    // Reads the dispatcher's contact manifolds and the floor contacts resolved beside them after a step;
    // new touching pairs become Events(), in the order of the two bodies' serials.
    void Collect(btDispatcher& dispatcher, const std::vector<FloorContacts::Support>& floors);
    const std::vector<Event>& Events() const { return _events; }
    void ClearEvents() { _events.clear(); }

private:
    struct Pair {
        uint64_t key; // the two bodies' serials, smaller first
        int manifold; // or, below zero, -1 - the index of a floor contact
        bool operator<(const Pair& o) const { return key < o.key; }
    };

    // The pair keys of one step, in a table looked up in constant time: a crowd touches in thousands of
    // pairs, and sorting them all on every step cost more than the rest of the tracking.
    class KeySet {
    public:
        explicit KeySet(size_t expected);
        // False when the key is there already.
        bool Insert(uint64_t key);
        bool Contains(uint64_t key) const;
        void Clear();

    private:
        size_t Slot(uint64_t key) const;
        void Grow();

        std::vector<uint64_t> _slots; // 0 marks a free slot: serials start at 1, so no key is 0
        std::vector<size_t> _used;    // the slots taken, to clear them without visiting the rest
    };

    KeySet _touching;
    KeySet _before; // the step before's
    std::vector<Pair> _fresh;
    std::vector<Event> _events;
};
