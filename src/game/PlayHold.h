#pragma once
// Why the game's time stands still besides the time scale: a full-screen ad covers the screen, or the
// player left a run and has not tapped to go on. Each reason is set and cleared by its owner alone.
#include <cstdint>

namespace PlayHold {
constexpr uint32_t AD = 1u << 0;
constexpr uint32_t PAUSE = 1u << 1;
} // namespace PlayHold
