// The answers to the remote's buttons and the screens' buttons.
#include "Instruments.h"
#include "Recipes.h"

namespace {
// A rubbery spring: a sine glide with a wobble that settles.
Track Boing(float from, float to) {
    // Both layers start at 0 and last 0.45 s and 0.3 s, inside the half second.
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
    // The same glide an octave higher, with the same vibrato rate and depth so that both layers
    // wobble as one. Its stronger decay and shorter duration leave the sine alone at the end.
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
    return t;
}
} // namespace

Track Enlarge() {
    // Four times the starting frequency, so the glide climbs two octaves; the upper layer runs
    // from 360 to 1440 Hz.
    return Boing(180.0f, 720.0f);
}

Track Minimize() {
    // The reverse gesture: 760 / 4 = 190, a fall of two octaves from slightly above where Enlarge
    // ends.
    return Boing(760.0f, 190.0f);
}

// A click followed by two short square notes, the second five semitones lower. The first ends at
// 0.075 s and the second starts at 0.08 s, so they are heard as two separate steps.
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
    return t;
}

// A click, then a sine dropping from 1100 to 260 Hz under a brief hiss. The hiss starts with the
// sine but ends at 0.13 s, leaving the falling tone to finish by 0.31 s.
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
    return t;
}

// A light tick for a screen's button: short and high, so it never hides what the tap opens.
Track UiTap() {
    // Kept to 0.12 s; the longer of the two tones is over by 0.082 s.
    Track t(0.12f, false, 22);
    t.Click(0.0f, 0.25f);
    t.Add(Tone{.wave = Wave::Sine,
               .start = 0.002f,
               .duration = 0.08f,
               .freq = 1480.0f,
               .freqEnd = 1150.0f,
               .volume = 0.6f,
               .attack = 0.001f,
               .decay = 35.0f,
               .release = 0.02f});
    // Starts an octave above the sine, 2 * 1480 = 2960 Hz, but holds its pitch while the sine
    // falls. With a fifth of the volume and a faster decay it colours only the onset.
    t.Add(Tone{.wave = Wave::Triangle,
               .start = 0.002f,
               .duration = 0.05f,
               .freq = 2960.0f,
               .volume = 0.12f,
               .attack = 0.001f,
               .decay = 60.0f,
               .release = 0.015f});
    return t;
}

// A press that hit nothing: a muffled, falling buzz with a soft knock, low where the answers of a hit
// are bright.
Track Dud() {
    Track t(0.26f, false, 23);
    // The buzz itself, and the longest layer: it ends at 0.2 s, while the knock below it is over
    // by 0.12 s.
    t.Add(Tone{.wave = Wave::Square,
               .duration = 0.2f,
               .freq = 150.0f,
               .freqEnd = 98.0f,
               .volume = 0.45f,
               .attack = 0.003f,
               .decay = 9.0f,
               .release = 0.06f,
               .duty = 0.5f});
    // The knock: a low sine falling along with the buzz, but louder and with twice the decay, so
    // it marks the start and gets out of the way.
    t.Add(Tone{.wave = Wave::Sine,
               .duration = 0.12f,
               .freq = 110.0f,
               .freqEnd = 70.0f,
               .volume = 0.6f,
               .attack = 0.002f,
               .decay = 18.0f,
               .release = 0.04f});
    // A 0.04 s burst around 700 Hz gives the knock its contact noise.
    t.Add(NoiseBurst{.duration = 0.04f,
                     .volume = 0.25f,
                     .attack = 0.001f,
                     .decay = 70.0f,
                     .release = 0.01f,
                     .filter = NoiseFilter::BandPass,
                     .cutoff = 700.0f});
    // A far lower setting than SwitchState's 5000, in keeping with the muffled character.
    t.Soften(1200.0f);
    return t;
}
