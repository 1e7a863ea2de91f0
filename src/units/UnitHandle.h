#pragma once
// A unit named by its seat in the roll of live units and the generation of that seat. It finds the unit
// while the unit lives and nothing once it has been freed, even when a new unit now has its memory or its
// seat: a blow or a skill that lands later checks its target this way instead of searching the scene.
#include <cstdint>

class Enemy;

class UnitHandle {
public:
    UnitHandle() = default;
    static UnitHandle Of(const Enemy& unit);
    // The unit while it lives; none once it has been destroyed (or for an empty handle).
    Enemy* Get() const;

    // For Enemy: a live unit takes a seat when it is made and gives it up when it is freed.
    static uint32_t Seat(Enemy& unit);
    static void Leave(uint32_t seat);

private:
    UnitHandle(uint32_t seat, uint32_t generation) : _seat(seat), _generation(generation) {}
    uint32_t _seat = 0;
    uint32_t _generation = 0; // 0: no unit
};
