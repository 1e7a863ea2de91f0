#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace {
constexpr size_t PAIR_RESERVE = 8192;
// Points within this distance count as touching; Bullet keeps points a little apart as well.
constexpr btScalar TOUCH_DISTANCE = 0.02f;

bool Touching(const btPersistentManifold& m) {
    for (int p = 0; p < m.getNumContacts(); ++p)
        if (m.getContactPoint(p).getDistance() < TOUCH_DISTANCE) return true;
    return false;
}
} // namespace

ContactTracker::ContactTracker() {
    _pairs.reserve(PAIR_RESERVE);
    _previous.reserve(PAIR_RESERVE);
    _events.reserve(PAIR_RESERVE / 4);
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    _pairs.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        if (!Touching(m)) continue;
        const uint64_t a = BodyOf(m.getBody0())->serial;
        const uint64_t b = BodyOf(m.getBody1())->serial;
        _pairs.push_back({a < b ? (a << 32 | b) : (b << 32 | a), i});
    }
    std::sort(_pairs.begin(), _pairs.end());
    // A body of several shapes may have several manifolds with one other body: one pair all the same.
    _pairs.erase(std::unique(_pairs.begin(), _pairs.end(),
                             [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 _pairs.end());
    auto previous = _previous.begin();
    for (const Pair& pair : _pairs) {
        while (previous != _previous.end() && previous->key < pair.key)
            ++previous;
        if (previous != _previous.end() && previous->key == pair.key) continue;
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(pair.manifold);
        const btManifoldPoint& point = m.getContactPoint(0);
        _events.push_back({BodyOf(m.getBody0())->object, BodyOf(m.getBody1())->object,
                           ToVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                           ToVec3(point.m_normalWorldOnB)});
    }
    std::swap(_pairs, _previous);
}
