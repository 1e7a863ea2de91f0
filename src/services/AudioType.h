#pragma once
#include <cstdint>

// Selects a pooled source's default settings and the active list it joins.
enum class AudioType : int32_t { Music = 0, Sound = 1 };
