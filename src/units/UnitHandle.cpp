/*
 * Keeps a process-wide roll of seats, each holding a unit pointer and a generation counter. A unit
 * takes a seat and later leaves it; a handle copies the seat number and generation, and finds the
 * unit only while both still match.
 */
#include "units/UnitHandle.h"

#include "units/Enemy.h"

#include <vector>

namespace {
// Room for the units of a busy level and the arena's stock; the roll grows beyond it only to a new most.
constexpr size_t SEATS_AHEAD = 512;

struct Seat {
    Enemy* unit = nullptr;
    uint32_t generation = 0;
};

struct Roll {
    std::vector<Seat> seats;
    std::vector<uint32_t> free;
    Roll() {
        seats.reserve(SEATS_AHEAD);
        free.reserve(SEATS_AHEAD);
    }
};

Roll& TheRoll() {
    static Roll roll;
    return roll;
}
} // namespace

uint32_t UnitHandle::Seat(Enemy& unit) {
    Roll& roll = TheRoll();
    uint32_t seat;
    if (roll.free.empty()) {
        seat = static_cast<uint32_t>(roll.seats.size());
        roll.seats.emplace_back();
    } else {
        seat = roll.free.back();
        roll.free.pop_back();
    }
    ::Seat& s = roll.seats[seat];
    s.unit = &unit;
    // Leave keeps the counter, so reusing a seat moves it from, say, 1 to 2 and old handles stop
    // matching.
    if (++s.generation == 0) s.generation = 1; // 0 names no unit
    return seat;
}

void UnitHandle::Leave(uint32_t seat) {
    Roll& roll = TheRoll();
    // A second Leave does nothing; otherwise the seat would be free twice and two units could
    // share it.
    if (seat >= roll.seats.size() || !roll.seats[seat].unit) return;
    roll.seats[seat].unit = nullptr;
    roll.free.push_back(seat);
}

UnitHandle UnitHandle::Of(const Enemy& unit) {
    const Roll& roll = TheRoll();
    const uint32_t seat = unit.HandleSeat();
    if (seat >= roll.seats.size() || roll.seats[seat].unit != &unit) return UnitHandle();
    return UnitHandle(seat, roll.seats[seat].generation);
}

Enemy* UnitHandle::Get() const {
    const Roll& roll = TheRoll();
    if (_generation == 0 || _seat >= roll.seats.size()) return nullptr;
    const ::Seat& s = roll.seats[_seat];
    // After Leave the generation still matches, but the pointer is already null.
    return s.generation == _generation ? s.unit : nullptr;
}
