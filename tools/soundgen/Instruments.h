#pragma once
// Notes and the small instruments the recipes share.
#include "Track.h"

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Hz(int note);

constexpr int C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83, C6 = 84, E6 = 88, G6 = 91;

// A bright bell-like note: a sine with a quiet octave above, fading like a struck chime.
void Chime(Track& t, float at, int note, float volume, float length = 0.35f);
