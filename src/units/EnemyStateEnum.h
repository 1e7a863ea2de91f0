#pragma once
#include "game/EnumValues.h"

#include <array>
#include <cstdint>

// What a unit is doing; decides whom it chases, how its collisions end and how it looks.
enum class EnemyStateEnum : int32_t { Enemy = 0, Ally = 1, Angry = 2, Stun = 3, Neutral = 4 };

template <> struct EnumValues<EnemyStateEnum> {
    static constexpr std::array<EnemyStateEnum, 5> values{EnemyStateEnum::Enemy, EnemyStateEnum::Ally,
                                                          EnemyStateEnum::Angry, EnemyStateEnum::Stun,
                                                          EnemyStateEnum::Neutral};
};
