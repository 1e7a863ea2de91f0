/*
 * Composes short sound effects and one looping tune in code. Each recipe makes its own Track, lays
 * tones, noise bursts and clicks over one another at start times in seconds, and returns it by
 * value, so recipes share no state and one can be changed without touching the rest, apart from
 * the helpers Chime, Boing and Hz. Finish is the last call in every recipe, with Soften right
 * before it where it is used, so new layers belong above both. SoundBook::All pairs each recipe
 * with its name and is the way to reach them from outside.
 */
#include "SoundBook.h"

#include <cmath>

namespace {
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Hz(int note) {
    // The cast comes before the division, so single semitones count: note 72 gives 440 * 2^(3/12),
    // about 523.3 Hz. With whole-number division every note from 69 to 80 would come out as 440
    // Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// These are note numbers, not frequencies, so they must go through Hz before they reach a tone.
// Plain addition moves them: +12 is an octave up, as in C6 + 12 = 96, and E5 - 1 is a semitone
// down.
constexpr int C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83, C6 = 84, E6 = 88, G6 = 91;

// A bright bell-like note: a sine with a quiet octave above, fading like a struck chime.
void Chime(Track& t, float at, int note, float volume, float length = 0.35f) {
    // Both partials are scaled from the caller's volume and length, so a chime keeps its character
    // at any loudness. The caller has to leave room in the track for at + length.
    t.Add(Tone{.wave = Wave::Sine,
               .start = at,
               .duration = length,
               .freq = Hz(note),
               .volume = volume,
               .attack = 0.004f,
               .decay = 7.0f,
               .release = 0.05f});
    // Twelve semitones up doubles the frequency. This partial has a quarter of the volume, 60% of
    // the length and a faster decay, so the brightness goes first and the plain sine is left to
    // ring.
    t.Add(Tone{.wave = Wave::Sine,
               .start = at,
               .duration = length * 0.6f,
               .freq = Hz(note + 12),
               .volume = volume * 0.25f,
               .attack = 0.002f,
               .decay = 12.0f,
               .release = 0.04f});
}

// Three rising chimes of a C major chord, 0.08 s apart, each starting while the one before still
// rings.
Track Ally() {
    Track t(0.5f);
    Chime(t, 0.0f, C6, 0.5f);
    Chime(t, 0.08f, E6, 0.5f);
    // The length is given here because the default 0.35 would end at 0.51 s, past the 0.5 s track;
    // 0.16 + 0.34 ends exactly on it.
    Chime(t, 0.16f, G6, 0.55f, 0.34f);
    t.Finish(0.7f);
    return t;
}

// A growl made of two harsh waves that slide down together under a fast, shallow vibrato.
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
    // Starts and ends at half the saw's frequencies (110 to 75 against 220 to 150) with the same
    // duration and vibrato, so it stays an octave below. Change the two tones together or they
    // drift apart.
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
    t.Finish(0.75f);
    return t;
}

// A short noise burst gives the impact and a falling sine the body. The noise is over after 0.08 s
// while the sine runs to 0.22 s, so the hit starts sharp and ends as a low thud.
Track Attack() {
    Track t(0.25f, false, 3);
    t.Add(NoiseBurst{.duration = 0.08f,
                     .volume = 0.7f,
                     .attack = 0.001f,
                     .decay = 40.0f,
                     .release = 0.02f,
                     .filter = NoiseFilter::BandPass,
                     .cutoff = 1800.0f,
                     .cutoffEnd = 500.0f});
    t.Add(Tone{.wave = Wave::Sine,
               .duration = 0.22f,
               .freq = 210.0f,
               .freqEnd = 55.0f,
               .volume = 0.8f,
               .attack = 0.001f,
               .decay = 14.0f,
               .release = 0.05f});
    t.Finish(0.8f);
    return t;
}

// Everything falls for the same 0.95 s: two tones and a band of noise whose cutoff drops from 3000
// to 150 Hz, so pitch and hiss sink as one.
Track BlackHole() {
    Track t(1.0f, false, 4);
    t.Add(Tone{.wave = Wave::Sine,
               .duration = 0.95f,
               .freq = 900.0f,
               .freqEnd = 50.0f,
               .volume = 0.6f,
               .attack = 0.05f,
               .release = 0.25f,
               .vibratoRate = 9.0f,
               .vibratoDepth = 0.12f});
    // Runs at one and a half times the sine's frequency at both ends (1350/900 and 75/50), a fifth
    // above it. Its vibrato rate differs, 13 against 9, so the two wobble out of step and the
    // sound seems to churn.
    t.Add(Tone{.wave = Wave::Triangle,
               .duration = 0.95f,
               .freq = 1350.0f,
               .freqEnd = 75.0f,
               .volume = 0.25f,
               .attack = 0.05f,
               .release = 0.25f,
               .vibratoRate = 13.0f,
               .vibratoDepth = 0.1f});
    // The high resonance narrows the noise to a near-whistle, which makes the sweep of its cutoff
    // audible as a pitch.
    t.Add(NoiseBurst{.duration = 0.95f,
                     .volume = 0.35f,
                     .attack = 0.1f,
                     .release = 0.4f,
                     .filter = NoiseFilter::BandPass,
                     .cutoff = 3000.0f,
                     .cutoffEnd = 150.0f,
                     .resonance = 0.8f});
    t.Finish(0.75f);
    return t;
}

// An explosion and a deep falling sine start at once, and a four-note descending tune comes in
// over them at 0.25 s.
Track BossDeath() {
    Track t(1.6f, false, 5);
    t.Add(NoiseBurst{.duration = 1.3f,
                     .volume = 0.9f,
                     .attack = 0.002f,
                     .decay = 3.0f,
                     .release = 0.3f,
                     .filter = NoiseFilter::LowPass,
                     .cutoff = 3500.0f,
                     .cutoffEnd = 200.0f});
    t.Add(Tone{.wave = Wave::Sine,
               .duration = 1.0f,
               .freq = 130.0f,
               .freqEnd = 28.0f,
               .volume = 0.9f,
               .attack = 0.002f,
               .decay = 3.0f,
               .release = 0.2f});
    // The notes are 79, 75, 72 and 67, a C minor chord going down. The loop below counts to 4, so
    // a change in the number of notes has to be made there too.
    const int fall[] = {G5, E5 - 1, C5, C5 - 5};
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
    t.Finish(0.85f);
    return t;
}

// A click marks the moment, and two gliding tones follow 0.01 s later so that they do not cover
// it.
Track Death() {
    Track t(0.4f, false, 6);
    t.Click(0.0f, 0.6f);
    t.Add(Tone{.wave = Wave::Sine,
               .start = 0.01f,
               .duration = 0.33f,
               .freq = 750.0f,
               .freqEnd = 140.0f,
               .volume = 0.7f,
               .attack = 0.003f,
               .decay = 5.0f,
               .release = 0.08f});
    // Has double the sine's frequencies at its start and end but a shorter duration, 0.25 s
    // against 0.33 s, so it finishes its fall earlier and leaves the lower tone alone at the end.
    t.Add(Tone{.wave = Wave::Triangle,
               .start = 0.01f,
               .duration = 0.25f,
               .freq = 1500.0f,
               .freqEnd = 280.0f,
               .volume = 0.2f,
               .attack = 0.003f,
               .decay = 8.0f,
               .release = 0.05f});
    t.Finish(0.75f);
    return t;
}

// Two buzzing notes, the second lower and sagging by two semitones from note 58 to 56. It starts
// at 0.17 s, just after the first ends at 0.16 s, so they are heard as separate.
Track Enemy() {
    Track t(0.45f);
    t.Add(Tone{.wave = Wave::Square,
               .duration = 0.16f,
               .freq = Hz(62),
               .volume = 0.4f,
               .attack = 0.005f,
               .release = 0.04f,
               .duty = 0.35f});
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
    t.Finish(0.38f);
    return t;
}

// A rubbery spring: a sine glide with a wobble that settles.
Track Boing(float from, float to) {
    // The track length is fixed, so from and to change only the pitch: from below to gives a rise,
    // the reverse a fall.
    Track t(0.5f);
    t.Add(Tone{.wave = Wave::Sine,
               .duration = 0.45f,
               .freq = from,
               .freqEnd = to,
               .volume = 0.7f,
               .attack = 0.004f,
               .decay = 2.5f,
               .release = 0.12f,
               .vibratoRate = 16.0f,
               .vibratoDepth = 0.07f});
    // Doubling both ends keeps this layer an octave up whichever way the glide goes. It is quiet
    // and fades sooner, adding a twang to the start.
    t.Add(Tone{.wave = Wave::Triangle,
               .duration = 0.3f,
               .freq = from * 2.0f,
               .freqEnd = to * 2.0f,
               .volume = 0.15f,
               .attack = 0.004f,
               .decay = 6.0f,
               .release = 0.08f,
               .vibratoRate = 16.0f,
               .vibratoDepth = 0.07f});
    t.Finish(0.75f);
    return t;
}

// Rises two octaves, since 720 is four times 180.
Track Enlarge() {
    return Boing(180.0f, 720.0f);
}

// The counterpart of Enlarge: 760 down to 190 is again two octaves. A change inside Boing alters
// both sounds.
Track Minimize() {
    return Boing(760.0f, 190.0f);
}

// Four high notes enter one after another and shimmer, with a crackling hiss over the start.
Track Freeze() {
    Track t(0.8f, false, 8);
    // C, E, G and B of one octave, a major seventh chord. The last note starts at 0.09 s and ends
    // at 0.79 s, so a fifth at this spacing would run past the 0.8 s track.
    const int cluster[] = {96, 100, 103, 107};
    // Each note's tremolo is 3 faster than the one before, 14, 17, 20 and 23, so the notes flicker
    // independently instead of pulsing as one.
    for (int i = 0; i < 4; ++i)
        t.Add(Tone{.wave = Wave::Sine,
                   .start = 0.03f * static_cast<float>(i),
                   .duration = 0.7f,
                   .freq = Hz(cluster[i]),
                   .volume = 0.22f,
                   .attack = 0.01f,
                   .decay = 3.5f,
                   .release = 0.2f,
                   .tremoloRate = 14.0f + 3.0f * static_cast<float>(i),
                   .tremoloDepth = 0.6f});
    t.Add(NoiseBurst{.duration = 0.35f,
                     .volume = 0.35f,
                     .attack = 0.002f,
                     .decay = 9.0f,
                     .release = 0.1f,
                     .filter = NoiseFilter::HighPass,
                     .cutoff = 6000.0f,
                     .crackle = 0.5f});
    t.Finish(0.65f);
    return t;
}

// An electric zap in three layers starting together: a saw that plunges from 2200 to 90 Hz,
// sparks, and a low rumble.
Track Lighting() {
    Track t(0.6f, false, 9);
    t.Add(Tone{.wave = Wave::Saw,
               .duration = 0.4f,
               .freq = 2200.0f,
               .freqEnd = 90.0f,
               .volume = 0.45f,
               .attack = 0.001f,
               .decay = 4.0f,
               .release = 0.1f,
               .vibratoRate = 60.0f,
               .vibratoDepth = 0.2f});
    // A crackle of 0.9 drops about nine samples in ten to silence, which breaks the hiss into
    // separate sparks; Freeze uses 0.5 for a denser fizz.
    t.Add(NoiseBurst{.duration = 0.55f,
                     .volume = 0.6f,
                     .attack = 0.001f,
                     .decay = 5.0f,
                     .release = 0.15f,
                     .filter = NoiseFilter::HighPass,
                     .cutoff = 1500.0f,
                     .crackle = 0.9f});
    t.Add(Tone{.wave = Wave::Sine,
               .duration = 0.5f,
               .freq = 90.0f,
               .freqEnd = 40.0f,
               .volume = 0.5f,
               .attack = 0.001f,
               .decay = 6.0f,
               .release = 0.1f});
    t.Finish(0.8f);
    return t;
}

// Four notes step down by semitones from 67 to 64, and the last one droops further, like a muted
// brass phrase of disappointment.
Track Lose() {
    Track t(1.4f);
    const int steps[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        t.Add(Tone{.wave = Wave::Saw,
                   .start = 0.28f * static_cast<float>(i),
                   .duration = 0.26f,
                   .freq = Hz(steps[i]),
                   .volume = 0.35f,
                   .attack = 0.02f,
                   .release = 0.06f});
    // 0.84 is 3 * 0.28, the next place in the loop's rhythm, so it has to move if the step or the
    // number of notes changes. It ends at 1.39 s, just inside the 1.4 s track.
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
    t.Finish(0.55f);
    return t;
}

// One soft 880 Hz blip with no glide or second layer, the plainest recipe here.
Track Neutral() {
    Track t(0.25f);
    t.Add(Tone{.wave = Wave::Triangle,
               .duration = 0.2f,
               .freq = Hz(A5),
               .volume = 0.6f,
               .attack = 0.003f,
               .decay = 10.0f,
               .release = 0.05f});
    t.Finish(0.6f);
    return t;
}

// A dull pop opens it, and the sparkle starts at 0.05 s, exactly when the pop ends.
Track Present() {
    Track t(0.75f, false, 13);
    t.Add(NoiseBurst{.duration = 0.05f,
                     .volume = 0.6f,
                     .attack = 0.001f,
                     .decay = 60.0f,
                     .release = 0.01f,
                     .filter = NoiseFilter::BandPass,
                     .cutoff = 900.0f});
    // A C major arpeggio over more than an octave. The last chime starts at 0.05 + 4 * 0.07 = 0.33
    // s and ends at 0.63 s, which leaves some of the 0.75 s track for more notes.
    const int sparkle[] = {C6, E6, G6, C6 + 12, E6 + 12};
    for (int i = 0; i < 5; ++i)
        Chime(t, 0.05f + 0.07f * static_cast<float>(i), sparkle[i], 0.3f, 0.3f);
    t.Finish(0.7f);
    return t;
}

// A whoosh that comes near and passes, built from two bursts of filtered noise.
Track RunRoom() {
    Track t(0.65f, false, 14);
    t.Add(NoiseBurst{.duration = 0.3f,
                     .volume = 0.8f,
                     .attack = 0.2f,
                     .release = 0.1f,
                     .filter = NoiseFilter::BandPass,
                     .cutoff = 400.0f,
                     .cutoffEnd = 2400.0f,
                     .resonance = 0.6f});
    // Picks up at the 2400 Hz where the first burst ends and overlaps it by 0.02 s, so the two are
    // heard as one sweep up and back down. Keep the shared cutoff and the overlap when tuning
    // either.
    t.Add(NoiseBurst{.start = 0.28f,
                     .duration = 0.35f,
                     .volume = 0.8f,
                     .attack = 0.02f,
                     .release = 0.3f,
                     .filter = NoiseFilter::BandPass,
                     .cutoff = 2400.0f,
                     .cutoffEnd = 500.0f,
                     .resonance = 0.6f});
    t.Finish(0.7f);
    return t;
}

// Two wavering tones sink side by side, giving a dizzy effect.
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
    // Both tones fall seven semitones, G6 to C6 and E6 to A5, so they begin and end three
    // semitones apart. This one enters 0.07 s late and is 0.07 s shorter, so both stop at 0.65 s.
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
    t.Finish(0.6f);
    return t;
}

// A swelling rise: the slow 0.15 s attack lets both tones grow instead of striking.
Track Summon() {
    Track t(0.8f, false, 16);
    t.Add(Tone{.wave = Wave::Triangle,
               .duration = 0.75f,
               .freq = 180.0f,
               .freqEnd = 900.0f,
               .volume = 0.5f,
               .attack = 0.15f,
               .release = 0.25f,
               .tremoloRate = 11.0f,
               .tremoloDepth = 0.5f});
    // Keeps a fifth above the triangle, 270/180 and 1350/900 both being 1.5. The triangle pulses
    // in loudness while this tone wavers in pitch, which keeps the layers distinct.
    t.Add(Tone{.wave = Wave::Sine,
               .duration = 0.75f,
               .freq = 270.0f,
               .freqEnd = 1350.0f,
               .volume = 0.3f,
               .attack = 0.15f,
               .release = 0.25f,
               .vibratoRate = 5.0f,
               .vibratoDepth = 0.03f});
    // The airy hiss joins at 0.3 s and ends at 0.75 s together with the tones.
    t.Add(NoiseBurst{.start = 0.3f,
                     .duration = 0.45f,
                     .volume = 0.2f,
                     .attack = 0.1f,
                     .release = 0.25f,
                     .filter = NoiseFilter::HighPass,
                     .cutoff = 5000.0f});
    t.Finish(0.65f);
    return t;
}

// A click and two tiny beeps, E6 then the lower B5. They are 0.005 s apart, so lengthening the
// first means moving the second.
Track SwitchState() {
    Track t(0.2f, false, 17);
    t.Click(0.0f, 0.5f);
    t.Add(Tone{.wave = Wave::Square,
               .start = 0.015f,
               .duration = 0.06f,
               .freq = Hz(E6),
               .volume = 0.3f,
               .attack = 0.002f,
               .release = 0.02f,
               .duty = 0.5f});
    t.Add(Tone{.wave = Wave::Square,
               .start = 0.08f,
               .duration = 0.09f,
               .freq = Hz(B5),
               .volume = 0.3f,
               .attack = 0.002f,
               .release = 0.04f,
               .duty = 0.5f});
    t.Soften(5000.0f);
    t.Finish(0.42f);
    return t;
}

// A switch being thrown: a click, then a quick downward sine with a faint hiss that is gone by
// 0.13 s, while the sine lasts until 0.31 s.
Track TurnOffOn() {
    Track t(0.35f, false, 18);
    t.Click(0.0f, 0.7f);
    t.Add(Tone{.wave = Wave::Sine,
               .start = 0.01f,
               .duration = 0.3f,
               .freq = 1100.0f,
               .freqEnd = 260.0f,
               .volume = 0.55f,
               .attack = 0.002f,
               .decay = 7.0f,
               .release = 0.06f});
    t.Add(NoiseBurst{.start = 0.01f,
                     .duration = 0.12f,
                     .volume = 0.15f,
                     .attack = 0.002f,
                     .decay = 20.0f,
                     .release = 0.03f,
                     .filter = NoiseFilter::HighPass,
                     .cutoff = 4000.0f});
    t.Finish(0.7f);
    return t;
}

// A rising four-note fanfare that lands on a held C major chord.
Track Win() {
    Track t(1.5f);
    const int tune[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        float at = 0.12f * static_cast<float>(i);
        // Each note lasts 0.14 s but the next comes after 0.12 s, so they overlap slightly and the
        // run sounds joined.
        t.Add(Tone{.wave = Wave::Square,
                   .start = at,
                   .duration = 0.14f,
                   .freq = Hz(tune[i]),
                   .volume = 0.25f,
                   .attack = 0.004f,
                   .release = 0.04f,
                   .duty = 0.25f});
        // The chime doubles the note an octave higher to give the square wave a sparkle.
        Chime(t, at, tune[i] + 12, 0.15f, 0.2f);
    }
    const int chord[] = {C6, E6, G6};
    for (int note : chord) {
        // The fourth note of the run ends at 0.36 + 0.14 = 0.5 s, just as the chord comes in; a
        // change to the run's timing has to move this start too. Three notes sound at once, so
        // each square is quieter than in the run.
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
    t.Finish(0.75f);
    return t;
}

// Popping noise below and scattered high chimes above, on separate timings.
Track Confetti() {
    Track t(1.0f, false, 20);
    // The gaps are uneven, 0.09, 0.07, 0.14 and 0.11 s, so the pops sound random rather than like
    // a beat.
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
    // Notes of a C major chord in jumbled order, up to note 108, about 4186 Hz, with Chime adding
    // its octave above. The last starts at 0.6 s and ends at 0.9 s.
    const int twinkle[] = {E6 + 12, G6, C6 + 12, G6 + 12, E6 + 12, C6 + 24};
    for (int i = 0; i < 6; ++i)
        Chime(t, 0.05f + 0.11f * static_cast<float>(i), twinkle[i], 0.18f, 0.3f);
    t.Finish(0.65f);
    return t;
}

// The speaker monsters' tune: a bouncy two-bar loop at 132 beats a minute, bass, melody and hats.
Track SpearkerUnit() {
    constexpr float BEAT = 60.0f / 132.0f;
    // Eight beats of about 0.4545 s make 3.64 s. The length is derived from BEAT, as are the start
    // times below, so a new tempo keeps the loop whole.
    Track t(BEAT * 8.0f, true, 21);
    // One note a beat; each lasts 0.8 of it, leaving a small gap that keeps the line bouncy and
    // makes repeated notes audible.
    const int bass[] = {48, 48, 55, 55, 53, 53, 55, 43};
    for (int i = 0; i < 8; ++i)
        t.Add(Tone{.wave = Wave::Triangle,
                   .start = BEAT * static_cast<float>(i),
                   .duration = BEAT * 0.8f,
                   .freq = Hz(bass[i]),
                   .volume = 0.5f,
                   .attack = 0.005f,
                   .decay = 3.0f,
                   .release = 0.05f});
    // Position and length are in beats, so the melody can be read and edited apart from the tempo.
    struct Step {
        float beat;
        int note;
        float beats;
    };
    // Each step starts where the one before ends. The last ends at beat 7.75, leaving a short
    // breath before the loop starts over; a step reaching past beat 8 would not fit the track.
    const Step melody[] = {{0.0f, C5, 0.5f}, {0.5f, E5, 0.5f}, {1.0f, G5, 0.5f}, {1.5f, E5, 0.5f},
                           {2.0f, D5, 0.5f}, {2.5f, G5, 0.5f}, {3.0f, B5, 1.0f}, {4.0f, A5, 0.5f},
                           {4.5f, F5, 0.5f}, {5.0f, A5, 0.5f}, {5.5f, C6, 0.5f}, {6.0f, B5, 0.5f},
                           {6.5f, G5, 0.5f}, {7.0f, D5, 0.75f}};
    for (const Step& s : melody)
        t.Add(Tone{.wave = Wave::Square,
                   .start = BEAT * s.beat,
                   .duration = BEAT * s.beats * 0.9f,
                   .freq = Hz(s.note),
                   .volume = 0.22f,
                   .attack = 0.005f,
                   .decay = 2.0f,
                   .release = 0.04f,
                   .duty = 0.3f,
                   .vibratoRate = 5.5f,
                   .vibratoDepth = 0.004f});
    // Sixteen half-beats fill the eight beats. Even ones fall on the beat and are louder, 0.2
    // against 0.12, which gives the hats their swing between strong and weak.
    for (int i = 0; i < 16; ++i)
        t.Add(NoiseBurst{.start = BEAT * 0.5f * static_cast<float>(i),
                         .duration = 0.05f,
                         .volume = i % 2 ? 0.12f : 0.2f,
                         .attack = 0.001f,
                         .decay = 60.0f,
                         .release = 0.01f,
                         .filter = NoiseFilter::HighPass,
                         .cutoff = 7000.0f});
    t.Soften(6000.0f);
    t.Finish(0.7f);
    return t;
}
} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid and later calls reuse it. Recipes are entered as functions, not called here. They
// are private to this source, so a new one cannot be found by callers until it is added with its
// name.
const std::vector<SoundRecipe>& SoundBook::All() {
    static const std::vector<SoundRecipe> recipes = {
        {"Ally", Ally},           {"Angry", Angry},
        {"Attack", Attack},       {"BlackHole", BlackHole},
        {"BossDeath", BossDeath}, {"Death", Death},
        {"Enemy", Enemy},         {"Enlarge", Enlarge},
        {"Freeze", Freeze},       {"Lighting", Lighting},
        {"Lose", Lose},           {"Minimize", Minimize},
        {"Neutral", Neutral},     {"Present", Present},
        {"RunRoom", RunRoom},     {"Stun", Stun},
        {"Summon", Summon},       {"SwitchState", SwitchState},
        {"TurnOffOn", TurnOffOn}, {"Win", Win},
        {"Confetti", Confetti},   {"SpearkerUnit", SpearkerUnit},
    };
    return recipes;
}
