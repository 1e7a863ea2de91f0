#pragma once
// The sound, music and vibration calls that units make, in one place. Each call is also counted, so that
// a scripted run or a test can tell what the units asked for.
#include <cstdint>
#include <string>

class UnitServices {
public:
    // A one-shot sound by the name of its clip ("Enemy", "SwitchState"...), volume factor 1, pitch 1.
    static void PlaySound(const char* clipName);
    static void VibrateShort();
    // Starts the looping speaker music; returns the stream's handle (never 0).
    static uint32_t PlaySpeakerMusic();
    // Fades the stream out over fadeTime seconds and stops it; an unknown or stopped handle does nothing.
    static void StopStream(uint32_t handle, float fadeTime);

    // How often a sound was asked for since the last reset.
    static int SoundCount(const std::string& clipName);
    static int VibrationCount();
    // The handle of the speaker music that plays now (0: none), and how many streams were started.
    static uint32_t PlayingMusic();
    static int MusicStarts();
    // The fade of the last stop.
    static float LastFade();
    static void ResetCounts();
};
