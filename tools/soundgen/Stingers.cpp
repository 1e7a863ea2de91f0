// The big moments: a level won or lost, a boss gone, the confetti.
#include "Instruments.h"
#include "Recipes.h"

Track BossDeath() {
    Track t(1.6f, false, 5);
    // The explosion: full almost at once, then darkening as the low-pass cutoff sweeps from 3500
    // down to 200 Hz.
    t.Add(NoiseBurst{.duration = 1.3f,
                     .volume = 0.9f,
                     .attack = 0.002f,
                     .decay = 3.0f,
                     .release = 0.3f,
                     .filter = NoiseFilter::LowPass,
                     .cutoff = 3500.0f,
                     .cutoffEnd = 200.0f});
    // The boom under the noise, falling to 28 Hz, where it is felt more than heard.
    t.Add(Tone{.wave = Wave::Sine,
               .duration = 1.0f,
               .freq = 130.0f,
               .freqEnd = 28.0f,
               .volume = 0.9f,
               .attack = 0.002f,
               .decay = 3.0f,
               .release = 0.2f});
    // Notes 79, 75, 72 and 67: a C minor chord broken downwards.
    const int fall[] = {G5, E5 - 1, C5, C5 - 5};
    // Starts are 0.22 s apart but notes last 0.3 s, so each overlaps the next by 0.08 s, the
    // length of its release. The last ends at 1.21 s, before the noise does.
    for (int i = 0; i < 4; ++i)
        t.Add(Tone{.wave = Wave::Square,
                   .start = 0.25f + 0.22f * static_cast<float>(i),
                   .duration = 0.3f,
                   .freq = Hz(fall[i]),
                   .volume = 0.18f,
                   .attack = 0.005f,
                   .decay = 4.0f,
                   .release = 0.08f,
                   .duty = 0.25f});
    t.Soften(4000.0f);
    return t;
}

Track Lose() {
    Track t(1.4f);
    // Three steps down by a semitone each; the closing note continues the line at 64.
    const int steps[] = {67, 66, 65};
    // Notes of 0.26 s on a 0.28 s grid leave a short gap between the steps.
    for (int i = 0; i < 3; ++i)
        t.Add(Tone{.wave = Wave::Saw,
                   .start = 0.28f * static_cast<float>(i),
                   .duration = 0.26f,
                   .freq = Hz(steps[i]),
                   .volume = 0.35f,
                   .attack = 0.02f,
                   .release = 0.06f});
    // Enters on the same grid, 3 * 0.28 = 0.84 s, and slides four semitones down. It ends at 1.39
    // s, so a longer slide needs a longer track.
    t.Add(Tone{.wave = Wave::Saw,
               .start = 0.84f,
               .duration = 0.55f,
               .freq = Hz(64),
               .freqEnd = Hz(60),
               .volume = 0.38f,
               .attack = 0.02f,
               .release = 0.25f,
               .vibratoRate = 6.0f,
               .vibratoDepth = 0.02f});
    t.Soften(1400.0f);
    return t;
}

Track Win() {
    Track t(1.5f);
    const int tune[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        // Notes start at 0, 0.12, 0.24 and 0.36 s. The last square note ends at 0.5 s, exactly
        // when the chord comes in.
        float at = 0.12f * static_cast<float>(i);
        t.Add(Tone{.wave = Wave::Square,
                   .start = at,
                   .duration = 0.14f,
                   .freq = Hz(tune[i]),
                   .volume = 0.25f,
                   .attack = 0.004f,
                   .release = 0.04f,
                   .duty = 0.25f});
        // Doubles the tune an octave higher with a quiet bell, softening the square wave's edge.
        Chime(t, at, tune[i] + 12, 0.15f, 0.2f);
    }
    const int chord[] = {C6, E6, G6};
    // The final chord pairs a sustained square with a chime on each note. Both last until 1.4 s,
    // inside the 1.5 s track.
    for (int note : chord) {
        t.Add(Tone{.wave = Wave::Square,
                   .start = 0.5f,
                   .duration = 0.9f,
                   .freq = Hz(note),
                   .volume = 0.18f,
                   .attack = 0.01f,
                   .decay = 1.5f,
                   .release = 0.3f,
                   .duty = 0.25f,
                   .vibratoRate = 6.0f,
                   .vibratoDepth = 0.006f});
        Chime(t, 0.5f, note, 0.2f, 0.9f);
    }
    t.Soften(6000.0f);
    return t;
}

Track Confetti() {
    Track t(1.0f, false, 20);
    // Uneven gaps of 0.09, 0.07, 0.14 and 0.11 s make the pops sound scattered, not rhythmic.
    const float pops[] = {0.0f, 0.09f, 0.16f, 0.3f, 0.41f};
    for (float at : pops)
        t.Add(NoiseBurst{.start = at,
                         .duration = 0.06f,
                         .volume = 0.6f,
                         .attack = 0.001f,
                         .decay = 45.0f,
                         .release = 0.01f,
                         .filter = NoiseFilter::BandPass,
                         .cutoff = 1600.0f});
    const int twinkle[] = {E6 + 12, G6, C6 + 12, G6 + 12, E6 + 12, C6 + 24};
    // Chimes run from 0.05 s in steps of 0.11 s. The last two start after the final pop has ended
    // at 0.47 s, so the sound closes on the twinkle.
    for (int i = 0; i < 6; ++i)
        Chime(t, 0.05f + 0.11f * static_cast<float>(i), twinkle[i], 0.18f, 0.3f);
    return t;
}

// A room emptied of hostiles: a quick rising arpeggio that lands on a bright chord.
Track RoomCleared() {
    Track t(0.9f, false, 24);
    const int rise[] = {G5, C6, E6};
    // Three starts 0.07 s apart put the next step at 0.21 s, which is where the chord lands;
    // change the spacing and the chord's start together.
    for (int i = 0; i < 3; ++i)
        Chime(t, 0.07f * static_cast<float>(i), rise[i], 0.35f, 0.3f);
    const int chord[] = {C6, E6, G6};
    for (int note : chord) {
        Chime(t, 0.21f, note, 0.25f, 0.65f);
        // An octave below each chime, a quiet triangle gives the chord body. It ends at 0.86 s,
        // within the track.
        t.Add(Tone{.wave = Wave::Triangle,
                   .start = 0.21f,
                   .duration = 0.65f,
                   .freq = Hz(note - 12),
                   .volume = 0.12f,
                   .attack = 0.01f,
                   .decay = 3.0f,
                   .release = 0.2f});
    }
    return t;
}

// A skill or a skin unlocked: a rising whoosh, a climbing sparkle and a shimmering chord that rings out.
Track Unlock() {
    Track t(1.3f, false, 25);
    // The 0.3 s attack and 0.1 s release fill the whole 0.4 s, so the whoosh swells and drops
    // without a hold while its band rises.
    t.Add(NoiseBurst{.duration = 0.4f,
                     .volume = 0.35f,
                     .attack = 0.3f,
                     .release = 0.1f,
                     .filter = NoiseFilter::BandPass,
                     .cutoff = 600.0f,
                     .cutoffEnd = 4500.0f,
                     .resonance = 0.7f});
    const int climb[] = {C6, E6, G6, C6 + 12};
    // The first chime starts at 0.28 s, before the whoosh ends, so one runs into the other; the
    // fourth starts at 0.46 s, just ahead of the chord.
    for (int i = 0; i < 4; ++i)
        Chime(t, 0.28f + 0.06f * static_cast<float>(i), climb[i], 0.3f, 0.35f);
    const int chord[] = {C5, G5, E6, G6};
    // Tremolo rates of 9, 11, 13 and 15 let the notes pulse independently. The chord ends at 0.5 +
    // 0.8 = 1.3 s, the full track length, so there is no room to lengthen it alone.
    for (int i = 0; i < 4; ++i)
        t.Add(Tone{.wave = Wave::Sine,
                   .start = 0.5f,
                   .duration = 0.8f,
                   .freq = Hz(chord[i]),
                   .volume = 0.18f,
                   .attack = 0.02f,
                   .decay = 2.0f,
                   .release = 0.3f,
                   .tremoloRate = 9.0f + 2.0f * static_cast<float>(i),
                   .tremoloDepth = 0.35f});
    return t;
}
