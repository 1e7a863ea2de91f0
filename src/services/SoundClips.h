#pragma once
// The game's one-shot sounds. Clips are found by the member's name, so the authored list carries exactly
// these names.
#include "game/EnumValues.h"

#include <array>
#include <cstdint>

enum class SoundClips : int32_t {
    Ally = 0,
    Angry = 1,
    Attack = 2,
    BlackHole = 3,
    BossDeath = 4,
    Death = 5,
    Enemy = 6,
    Enlarge = 7,
    Freeze = 8,
    Lighting = 9,
    Lose = 10,
    Minimize = 11,
    Neutral = 12,
    Present = 13,
    RunRoom = 14,
    Stun = 15,
    Summon = 16,
    SwitchState = 17,
    TurnOffOn = 18,
    Win = 19,
    Confetti = 20,
    // Added after the first twenty-one, so their numbers stay.
    UiTap = 21,       // a screen's button is tapped
    Dud = 22,         // a remote button pressed at nothing
    RoomCleared = 23, // the last hostile of a room is calmed
    Unlock = 24,      // a skill or a skin is unlocked
};

template <> struct EnumValues<SoundClips> {
    static constexpr std::array<SoundClips, 25> values{
        SoundClips::Ally,      SoundClips::Angry,       SoundClips::Attack,    SoundClips::BlackHole,
        SoundClips::BossDeath, SoundClips::Death,       SoundClips::Enemy,     SoundClips::Enlarge,
        SoundClips::Freeze,    SoundClips::Lighting,    SoundClips::Lose,      SoundClips::Minimize,
        SoundClips::Neutral,   SoundClips::Present,     SoundClips::RunRoom,   SoundClips::Stun,
        SoundClips::Summon,    SoundClips::SwitchState, SoundClips::TurnOffOn, SoundClips::Win,
        SoundClips::Confetti,  SoundClips::UiTap,       SoundClips::Dud,       SoundClips::RoomCleared,
        SoundClips::Unlock};
};

// The member's name ("RunRoom"); empty for a value that is no member.
const char* SoundClipsName(SoundClips clip);
