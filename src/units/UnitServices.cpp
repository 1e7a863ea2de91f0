/*
 * Records what units ask for in one static set of counts, which the query methods read back.
 * Sounds are counted by their place in a fixed table of clip names. Music is followed by handle: a
 * start makes its handle the playing one, and a stop works only with that handle.
 */
#include "units/UnitServices.h"

#include <array>
#include <cstring>

namespace {
constexpr const char* CLIPS[] = {"Ally",     "Angry", "Attack",  "BlackHole", "BossDeath", "Death",   "Enemy",
                                 "Enlarge",  "Freeze", "Lighting", "Lose",     "Minimize",  "Neutral", "Present",
                                 "RunRoom",  "Stun",  "Summon",  "SwitchState", "TurnOffOn", "Win", "Confetti"};
constexpr size_t CLIP_COUNT = sizeof(CLIPS) / sizeof(CLIPS[0]);

struct Counts {
    std::array<int, CLIP_COUNT> sounds{};
    int vibrations = 0;
    uint32_t playing = 0;
    uint32_t lastHandle = 0;
    int musicStarts = 0;
    float lastFade = 0.0f;
};

Counts& State() {
    static Counts counts;
    return counts;
}

int ClipIndex(const char* name) {
    for (size_t i = 0; i < CLIP_COUNT; ++i)
        if (std::strcmp(CLIPS[i], name) == 0) return static_cast<int>(i);
    return -1;
}
} // namespace

void UnitServices::PlaySound(const char* clipName) {
    int i = ClipIndex(clipName);
    // A name outside the table is left uncounted, and SoundCount gives 0 for it.
    if (i >= 0) ++State().sounds[i];
}

void UnitServices::VibrateShort() { ++State().vibrations; }

uint32_t UnitServices::PlaySpeakerMusic() {
    Counts& s = State();
    s.playing = ++s.lastHandle;
    ++s.musicStarts;
    return s.playing;
}

void UnitServices::StopStream(uint32_t handle, float fadeTime) {
    Counts& s = State();
    // After two starts, handle 2 is the playing one, so a late stop with handle 1 changes neither
    // it nor the last fade.
    if (handle == 0 || handle != s.playing) return;
    s.playing = 0;
    s.lastFade = fadeTime;
}

int UnitServices::SoundCount(const std::string& clipName) {
    int i = ClipIndex(clipName.c_str());
    return i >= 0 ? State().sounds[i] : 0;
}

int UnitServices::VibrationCount() { return State().vibrations; }
uint32_t UnitServices::PlayingMusic() { return State().playing; }
int UnitServices::MusicStarts() { return State().musicStarts; }
float UnitServices::LastFade() { return State().lastFade; }

void UnitServices::ResetCounts() {
    // Handle numbers carry on across a reset. Starting again from 1 would let a handle kept from
    // before stop a new stream.
    uint32_t last = State().lastHandle;
    State() = Counts();
    State().lastHandle = last;
}
