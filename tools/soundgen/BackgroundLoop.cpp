// The music under the start screens and play: a calm minute that loops without a seam. It is made at a
// quarter of the effects' rate and in one channel, since it holds nothing high and must stay small to
// download: soft pads, a plucked bass, and a sparse bell melody that changes each time the chords come round.
#include "Instruments.h"
#include "Recipes.h"

#include <cstdint>

namespace {
constexpr int RATE = 11025;
constexpr float BEAT = 60.0f / 90.0f;
constexpr int BEATS_PER_CHORD = 8; // two bars
constexpr int CHORDS = 4;
constexpr int ROUNDS = 3; // 3 x 4 chords x 8 beats = 96 beats = 64 s

struct Chord {
    int root;     // bass note
    int notes[3]; // the pad
    int scale[5]; // melody notes that sit on it
};

// C, A minor, F, G: the pad's voices move by steps, the melody keeps to each chord's notes and neighbours.
constexpr Chord PROGRESSION[CHORDS] = {
    {36, {60, 64, 67}, {72, 74, 76, 79, 81}},
    {33, {60, 64, 69}, {72, 76, 79, 81, 84}},
    {29, {60, 65, 69}, {72, 74, 77, 81, 84}},
    {31, {59, 62, 67}, {71, 74, 76, 79, 83}},
};

void Pad(Track& t, float at, const Chord& chord) {
    for (int note : chord.notes)
        t.Add(Tone{.wave = Wave::Triangle,
                   .start = at,
                   .duration = BEAT * (BEATS_PER_CHORD + 1),
                   .freq = Hz(note),
                   .volume = 0.12f,
                   .attack = 0.9f,
                   .release = 1.2f,
                   .vibratoRate = 4.5f,
                   .vibratoDepth = 0.003f});
}

void Bass(Track& t, float at, const Chord& chord) {
    for (int beat = 0; beat < BEATS_PER_CHORD; beat += 2)
        t.Add(Tone{.wave = Wave::Sine,
                   .start = at + BEAT * static_cast<float>(beat),
                   .duration = BEAT * 1.6f,
                   .freq = Hz(chord.root + 12),
                   .volume = beat % 4 == 0 ? 0.4f : 0.3f,
                   .attack = 0.01f,
                   .decay = 2.2f,
                   .release = 0.2f});
}

// xorshift32 from a fixed seed: the same melody on every run.
uint32_t Next(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// The first round plays a note every other beat, later rounds fill in more of the eighths.
void Melody(Track& t, float at, const Chord& chord, int round, uint32_t& state) {
    const int stepsPerBeat = 2;
    for (int step = 0; step < BEATS_PER_CHORD * stepsPerBeat; ++step) {
        const uint32_t roll = Next(state) % 100;
        const uint32_t chance = step % 4 == 0 ? 70u : (round == 0 ? 0u : 18u * static_cast<uint32_t>(round));
        if (roll >= chance) continue;
        const int note = chord.scale[Next(state) % 5];
        Chime(t, at + BEAT * 0.5f * static_cast<float>(step), note, 0.1f, BEAT * 1.2f);
    }
}

void Shaker(Track& t, float at) {
    for (int beat = 0; beat < BEATS_PER_CHORD; ++beat)
        t.Add(NoiseBurst{.start = at + BEAT * (static_cast<float>(beat) + 0.5f),
                         .duration = 0.06f,
                         .volume = 0.05f,
                         .attack = 0.01f,
                         .decay = 30.0f,
                         .release = 0.02f,
                         .filter = NoiseFilter::BandPass,
                         .cutoff = 3500.0f});
}
} // namespace

Track Background() {
    Track t(BEAT * BEATS_PER_CHORD * CHORDS * ROUNDS, true, 26, RATE);
    uint32_t state = 0x5eed1234u;
    for (int round = 0; round < ROUNDS; ++round)
        for (int c = 0; c < CHORDS; ++c) {
            const float at = BEAT * static_cast<float>(BEATS_PER_CHORD * (round * CHORDS + c));
            Pad(t, at, PROGRESSION[c]);
            Bass(t, at, PROGRESSION[c]);
            Melody(t, at, PROGRESSION[c], round, state);
            if (round > 0) Shaker(t, at);
        }
    t.Soften(3500.0f);
    return t;
}
