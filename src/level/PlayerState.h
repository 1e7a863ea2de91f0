/*
 * The player's three modes, with fixed numeric values; PlayerController starts Idle.
 */
#pragma once
#include <cstdint>

enum class PlayerState : int32_t { Idle = 0, Playing = 1, Moving = 2 };
