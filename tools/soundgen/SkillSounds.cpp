// The four skills.
#include "Instruments.h"
#include "Recipes.h"

// Three layers sink together for 0.95 s to suggest something being sucked in: two gliding tones
// and a band of noise.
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
    // Both ends are 1.5 times the sine's (1350 / 900 and 75 / 50), so the two glides run a fifth
    // apart. The different vibrato rates keep their wobbles from lining up.
    t.Add(Tone{.wave = Wave::Triangle,
               .duration = 0.95f,
               .freq = 1350.0f,
               .freqEnd = 75.0f,
               .volume = 0.25f,
               .attack = 0.05f,
               .release = 0.25f,
               .vibratoRate = 13.0f,
               .vibratoDepth = 0.1f});
    // The band sweeps down twentyfold, close to the tones' eighteenfold fall, and the high
    // resonance makes the noise whistle with a pitch of its own.
    t.Add(NoiseBurst{.duration = 0.95f,
                     .volume = 0.35f,
                     .attack = 0.1f,
                     .release = 0.4f,
                     .filter = NoiseFilter::BandPass,
                     .cutoff = 3000.0f,
                     .cutoffEnd = 150.0f,
                     .resonance = 0.8f});
    return t;
}

Track Freeze() {
    Track t(0.8f, false, 8);
    const int cluster[] = {96, 100, 103, 107};
    // Notes enter 0.03 s apart, the last ending at 0.79 s, just inside the track. Tremolo rates of
    // 14, 17, 20 and 23 keep the pulses out of step, which gives the icy shimmer.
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
    // With crackle at 0.5, about half the samples drop out, turning the hiss into a brittle
    // crunch.
    t.Add(NoiseBurst{.duration = 0.35f,
                     .volume = 0.35f,
                     .attack = 0.002f,
                     .decay = 9.0f,
                     .release = 0.1f,
                     .filter = NoiseFilter::HighPass,
                     .cutoff = 6000.0f,
                     .crackle = 0.5f});
    return t;
}

Track Lighting() {
    Track t(0.6f, false, 9);
    // The strike: a steep fall from 2200 to 90 Hz, with a vibrato so fast that it roughens the
    // tone instead of wobbling it.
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
    // About nine samples in ten are silenced, so what remains is sparse sparks; the high volume
    // makes up for some of that loss.
    t.Add(NoiseBurst{.duration = 0.55f,
                     .volume = 0.6f,
                     .attack = 0.001f,
                     .decay = 5.0f,
                     .release = 0.15f,
                     .filter = NoiseFilter::HighPass,
                     .cutoff = 1500.0f,
                     .crackle = 0.9f});
    // A low thump under the bright layers, which would otherwise have little weight.
    t.Add(Tone{.wave = Wave::Sine,
               .duration = 0.5f,
               .freq = 90.0f,
               .freqEnd = 40.0f,
               .volume = 0.5f,
               .attack = 0.001f,
               .decay = 6.0f,
               .release = 0.1f});
    return t;
}

Track Present() {
    Track t(0.75f, false, 13);
    // The pop of the opening, over at 0.05 s, exactly when the first chime starts.
    t.Add(NoiseBurst{.duration = 0.05f,
                     .volume = 0.6f,
                     .attack = 0.001f,
                     .decay = 60.0f,
                     .release = 0.01f,
                     .filter = NoiseFilter::BandPass,
                     .cutoff = 900.0f});
    const int sparkle[] = {C6, E6, G6, C6 + 12, E6 + 12};
    // Chimes start every 0.07 s, from 0.05 to 0.33 s; the last ends at 0.63 s, within the 0.75 s
    // track.
    for (int i = 0; i < 5; ++i)
        Chime(t, 0.05f + 0.07f * static_cast<float>(i), sparkle[i], 0.3f, 0.3f);
    return t;
}
