// The jingles of a monster entering a state.
#include "Instruments.h"
#include "Recipes.h"

Track Ally() {
    Track t(0.5f);
    Chime(t, 0.0f, C6, 0.5f);
    Chime(t, 0.08f, E6, 0.5f);
    // The shortened length makes this chime end exactly with the track, 0.16 + 0.34 = 0.5 s; the
    // default 0.35 would run past it.
    Chime(t, 0.16f, G6, 0.55f, 0.34f);
    return t;
}

Track Angry() {
    Track t(0.5f);
    t.Add(Tone{.wave = Wave::Saw,
               .duration = 0.45f,
               .freq = 220.0f,
               .freqEnd = 150.0f,
               .volume = 0.5f,
               .attack = 0.02f,
               .release = 0.12f,
               .vibratoRate = 28.0f,
               .vibratoDepth = 0.06f});
    // Both ends are half the saw's, 110 for 220 and 75 for 150, so this layer growls an octave
    // below throughout. Sharing the vibrato rate and depth keeps the two locked together.
    t.Add(Tone{.wave = Wave::Square,
               .duration = 0.45f,
               .freq = 110.0f,
               .freqEnd = 75.0f,
               .volume = 0.3f,
               .attack = 0.02f,
               .release = 0.12f,
               .duty = 0.3f,
               .vibratoRate = 28.0f,
               .vibratoDepth = 0.06f});
    t.Soften(1800.0f);
    return t;
}

Track Enemy() {
    Track t(0.45f);
    t.Add(Tone{.wave = Wave::Square,
               .duration = 0.16f,
               .freq = Hz(62),
               .volume = 0.4f,
               .attack = 0.005f,
               .release = 0.04f,
               .duty = 0.35f});
    // Starts 0.01 s after the first note ends, four semitones lower, and sags two more while it
    // sounds, which makes the pair feel threatening.
    t.Add(Tone{.wave = Wave::Square,
               .start = 0.17f,
               .duration = 0.26f,
               .freq = Hz(58),
               .freqEnd = Hz(56),
               .volume = 0.4f,
               .attack = 0.005f,
               .release = 0.1f,
               .duty = 0.35f});
    t.Soften(2500.0f);
    return t;
}

Track Neutral() {
    Track t(0.25f);
    // One plain note without glide or vibrato, so the state sounds neither friendly nor hostile.
    t.Add(Tone{.wave = Wave::Triangle,
               .duration = 0.2f,
               .freq = Hz(A5),
               .volume = 0.6f,
               .attack = 0.003f,
               .decay = 10.0f,
               .release = 0.05f});
    return t;
}

Track Stun() {
    Track t(0.7f);
    t.Add(Tone{.wave = Wave::Sine,
               .duration = 0.65f,
               .freq = Hz(G6),
               .freqEnd = Hz(C6),
               .volume = 0.45f,
               .attack = 0.01f,
               .release = 0.15f,
               .vibratoRate = 7.0f,
               .vibratoDepth = 0.09f});
    // A second voice joins 0.07 s late but ends with the first, at 0.65 s. Both fall seven
    // semitones, and this one begins and ends three semitones below the other, giving a dizzy,
    // trailing effect.
    t.Add(Tone{.wave = Wave::Sine,
               .start = 0.07f,
               .duration = 0.58f,
               .freq = Hz(E6),
               .freqEnd = Hz(A5),
               .volume = 0.3f,
               .attack = 0.01f,
               .release = 0.15f,
               .vibratoRate = 7.0f,
               .vibratoDepth = 0.09f});
    return t;
}
