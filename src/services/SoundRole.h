#pragma once
// What a sound is for decides how loud it is: the answers to the player's own presses are the clearest,
// the jingles of monsters changing state sit below them, the stingers of a won or lost level and a boss's
// death stand on top, and music runs under everything. Loudness is the loudest 400 ms window (LUFS).
#include <optional>
#include <string>

enum class SoundRole { Press, Ambient, Stinger, Music, Background };

struct SoundRoleRules {
    static constexpr float TOLERANCE_DB = 1.5f;    // a clip's loudness from its role's target
    static constexpr float PEAK_CEILING = 0.891f;  // -1 dBFS
    static constexpr float MAX_DC_OFFSET = 0.005f; // mean sample, of full scale
};

// The role's name in sounds.json ("press", "ambient", "stinger", "music", "background").
const char* SoundRoleName(SoundRole role);
std::optional<SoundRole> SoundRoleNamed(const std::string& name);
float SoundRoleTargetLufs(SoundRole role);
