#include "services/SoundRole.h"

namespace {
struct RoleEntry {
    SoundRole role;
    const char* name;
    float targetLufs;
};

// The background loop is quiet enough that every sound stands out of it; the speakers' tune is heard
// over it but stays below a state jingle.
constexpr RoleEntry ROLES[] = {
    {SoundRole::Press, "press", -16.0f},           {SoundRole::Ambient, "ambient", -21.0f},
    {SoundRole::Stinger, "stinger", -14.0f},       {SoundRole::Music, "music", -23.0f},
    {SoundRole::Background, "background", -31.0f},
};
} // namespace

const char* SoundRoleName(SoundRole role) {
    for (const RoleEntry& e : ROLES)
        if (e.role == role) return e.name;
    return "";
}

std::optional<SoundRole> SoundRoleNamed(const std::string& name) {
    for (const RoleEntry& e : ROLES)
        if (name == e.name) return e.role;
    return std::nullopt;
}

float SoundRoleTargetLufs(SoundRole role) {
    for (const RoleEntry& e : ROLES)
        if (e.role == role) return e.targetLufs;
    return -20.0f;
}
