/*
 * Turns the contacts of one physics step into events for pairs that were not touching the step
 * before. Collect gathers a key for each touching pair, from Bullet's manifolds first and then
 * from the floor contacts, and compares them with the previous step's keys. New pairs are sorted
 * and appended to the event list, which keeps growing over several steps until ClearEvents. The
 * key sets are open-addressing hash tables that keep their storage from step to step.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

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

ContactTracker::KeySet::KeySet(size_t expected) {
    size_t slots = 16;
    // At most half the slots are ever taken, and their number stays a power of two so that Slot
    // can mask instead of divide. 8192 expected keys give 16384 slots.
    while (slots < 2 * expected)
        slots *= 2;
    _slots.assign(slots, 0);
    _used.reserve(slots / 2);
}

size_t ContactTracker::KeySet::Slot(uint64_t key) const {
    // Fibonacci hashing: the serials of neighbours differ in their low bits only.
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (_slots.size() - 1);
}

bool ContactTracker::KeySet::Insert(uint64_t key) {
    // Growing first leaves free slots, so the probe below ends. With 16384 slots, the call that
    // finds 8192 keys stored doubles the table.
    if (2 * (_used.size() + 1) > _slots.size()) Grow();
    for (size_t s = Slot(key);; s = (s + 1) & (_slots.size() - 1)) {
        if (_slots[s] == key) return false;
        if (_slots[s] == 0) {
            _slots[s] = key;
            _used.push_back(s);
            return true;
        }
    }
}

bool ContactTracker::KeySet::Contains(uint64_t key) const {
    for (size_t s = Slot(key);; s = (s + 1) & (_slots.size() - 1)) {
        if (_slots[s] == key) return true;
        // A free slot ends the search, which holds because keys are never removed singly, only all
        // at once by Clear.
        if (_slots[s] == 0) return false;
    }
}

void ContactTracker::KeySet::Clear() {
    for (size_t s : _used)
        _slots[s] = 0;
    _used.clear();
}

void ContactTracker::KeySet::Grow() {
    std::vector<uint64_t> keys;
    keys.reserve(_used.size());
    // The keys are copied out first because the assignment wipes the slots, and each key's place
    // depends on the table's size.
    for (size_t s : _used)
        keys.push_back(_slots[s]);
    _slots.assign(_slots.size() * 2, 0);
    _used.clear();
    _used.reserve(_slots.size() / 2);
    for (uint64_t key : keys)
        Insert(key);
}

ContactTracker::ContactTracker() : _touching(PAIR_RESERVE), _before(PAIR_RESERVE) {
    _fresh.reserve(PAIR_RESERVE);
    _events.reserve(PAIR_RESERVE / 4);
}

void ContactTracker::Collect(btDispatcher& dispatcher, const std::vector<FloorContacts::Support>& floors) {
    _touching.Clear();
    _fresh.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        if (!Touching(m)) continue;
        const uint64_t a = BodyOf(m.getBody0())->serial;
        const uint64_t b = BodyOf(m.getBody1())->serial;
        // The smaller serial goes in the upper half, so 3 and 7 give 3 << 32 | 7 in either order.
        // Serials must fit in 32 bits.
        const uint64_t key = a < b ? (a << 32 | b) : (b << 32 | a);
        // A body of several shapes may have several manifolds with one other body: one pair all the same.
        if (_touching.Insert(key) && !_before.Contains(key)) _fresh.push_back({key, i});
    }
    for (size_t f = 0; f < floors.size(); ++f) {
        if (floors[f].gap >= TOUCH_DISTANCE) continue;
        const uint64_t a = BodyOf(floors[f].body)->serial;
        const uint64_t b = BodyOf(floors[f].floor)->serial;
        const uint64_t key = a < b ? (a << 32 | b) : (b << 32 | a);
        // Insert comes first so that pairs already known are recorded for the next step too.
        if (_touching.Insert(key) && !_before.Contains(key))
            _fresh.push_back({key, -1 - static_cast<int>(f)});
    }
    // Only the new pairs are put in order, so that callbacks run in the same order whatever Bullet's.
    std::sort(_fresh.begin(), _fresh.end());
    for (const Pair& pair : _fresh) {
        if (pair.manifold < 0) {
            const FloorContacts::Support& floor = floors[static_cast<size_t>(-1 - pair.manifold)];
            _events.push_back({BodyOf(floor.body)->object, BodyOf(floor.floor)->object, ToVec3(floor.point),
                               ToVec3(floor.up)});
            continue;
        }
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(pair.manifold);
        // One point stands for the whole manifold, placed midway between the two surfaces.
        const btManifoldPoint& point = m.getContactPoint(0);
        _events.push_back({BodyOf(m.getBody0())->object, BodyOf(m.getBody1())->object,
                           ToVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                           ToVec3(point.m_normalWorldOnB)});
    }
    // This step's keys become the ones to compare with; the older table is emptied and reused by
    // the next call.
    std::swap(_touching, _before);
}
