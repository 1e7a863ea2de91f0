/*
 * Names the two modes; a mode added to the enum must also join values.
 */
#pragma once
#include "game/EnumValues.h"

#include <array>
#include <cstdint>

enum class GameMode : int32_t { Normal = 0, Survival = 1 };

template <> struct EnumValues<GameMode> {
    static constexpr std::array<GameMode, 2> values{GameMode::Normal, GameMode::Survival};
};
