#pragma once
// The game's music loops, found by name like the sounds. "SpearkerUnit" is spelled as the authored entry is.
#include "game/EnumValues.h"

#include <array>
#include <cstdint>

// Background is the quiet loop under the start screens and play (see MusicBed).
enum class MusicClips : int32_t { SpearkerUnit = 0, Background = 1 };

template <> struct EnumValues<MusicClips> {
    static constexpr std::array<MusicClips, 2> values{MusicClips::SpearkerUnit, MusicClips::Background};
};

// The member's name; empty for a value that is no member.
const char* MusicClipsName(MusicClips clip);
