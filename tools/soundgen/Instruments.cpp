/*
 * Turns note numbers into frequencies and builds the two-sine bell note that recipes add to their
 * tracks.
 */
#include "Instruments.h"

#include <cmath>

float Hz(int note) {
    // Twelve notes double the frequency: 57 gives 220 Hz, 69 gives 440 and 81 gives 880.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

void Chime(Track& t, float at, int note, float volume, float length) {
    t.Add(Tone{.wave = Wave::Sine,
               .start = at,
               .duration = length,
               .freq = Hz(note),
               .volume = volume,
               .attack = 0.004f,
               .decay = 7.0f,
               .release = 0.05f});
    t.Add(Tone{.wave = Wave::Sine,
               .start = at,
               .duration = length * 0.6f,
               .freq = Hz(note + 12),
               .volume = volume * 0.25f,
               .attack = 0.002f,
               .decay = 12.0f,
               .release = 0.04f});
}
