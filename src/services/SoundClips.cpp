/*
 * Turns a SoundClips value into its name by using the value's number as an index into a table,
 * with compile-time checks that keep table and enum in step.
 */
#include "services/SoundClips.h"

#include <cstddef>
#include <iterator>

namespace {
constexpr const char* NAMES[] = {"Ally",     "Angry",    "Attack",      "BlackHole",   "BossDeath",
                                 "Death",    "Enemy",    "Enlarge",     "Freeze",      "Lighting",
                                 "Lose",     "Minimize", "Neutral",     "Present",     "RunRoom",
                                 "Stun",     "Summon",   "SwitchState", "TurnOffOn",   "Win",
                                 "Confetti", "UiTap",    "Dud",         "RoomCleared", "Unlock"};
// Proves that the member at index i has number i, which the lookup relies on: RunRoom is 14, and
// NAMES[14] is "RunRoom".
constexpr bool NumberedInOrder() {
    for (size_t i = 0; i < EnumValues<SoundClips>::values.size(); ++i)
        if (static_cast<size_t>(EnumValues<SoundClips>::values[i]) != i) return false;
    return true;
}
static_assert(NumberedInOrder(), "SoundClips.h: list every member in EnumValues<SoundClips>, in number order");
// Compares only the counts, 25 and 25. Two swapped names would still compile, so their order must
// be kept by hand.
static_assert(std::size(NAMES) == EnumValues<SoundClips>::values.size(),
              "SoundClips.cpp: every member of SoundClips needs its name in NAMES, in the members' order");
} // namespace

const char* SoundClipsName(SoundClips clip) {
    const int i = static_cast<int>(clip);
    return i >= 0 && i < static_cast<int>(std::size(NAMES)) ? NAMES[i] : "";
}
