/*
 * Gives each unit animation a fixed integer value and lists the values in an array, so that
 * generic code can walk them.
 */
#pragma once
#include "game/EnumValues.h"

#include <array>
#include <cstdint>

enum class EnemyAnimationEnum : int32_t {
    Idle = 0,
    Attack = 1,
    Madess_Walk = 2,
    Neutral = 3,
    Normal_Walk = 4,
    Stunned = 5,
    Spin_Transition = 6,
    Sleep = 7,
    Summoning = 8,
};

/* The list is kept by hand beside the enum. A new animation needs a new entry and a larger size;
   raising only the size would fill the gap with value 0, a second Idle. */
template <> struct EnumValues<EnemyAnimationEnum> {
    static constexpr std::array<EnemyAnimationEnum, 9> values{EnemyAnimationEnum::Idle,
                                                              EnemyAnimationEnum::Attack,
                                                              EnemyAnimationEnum::Madess_Walk,
                                                              EnemyAnimationEnum::Neutral,
                                                              EnemyAnimationEnum::Normal_Walk,
                                                              EnemyAnimationEnum::Stunned,
                                                              EnemyAnimationEnum::Spin_Transition,
                                                              EnemyAnimationEnum::Sleep,
                                                              EnemyAnimationEnum::Summoning};
};
