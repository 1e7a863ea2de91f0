#pragma once
// The game's music loops, found by name like the sounds. "SpearkerUnit" is spelled as the authored entry is.
#include "game/EnumValues.h"

#include <array>
#include <cstdint>

enum class MusicClips : int32_t { SpearkerUnit = 0 };

template <> struct EnumValues<MusicClips> {
    static constexpr std::array<MusicClips, 1> values{MusicClips::SpearkerUnit};
};

// The member's name; empty for a value that is no member.
const char* MusicClipsName(MusicClips clip);
