// What happens around the player: fights, deaths, summons, running on.
#include "Instruments.h"
#include "Recipes.h"

// A falling noise swish and a falling low tone start together. Their volumes matter only relative
// to each other, since main levels the finished track.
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
    // The sweep is even in pitch, so halfway through, at 0.11 s, the tone is near 107 Hz, not at
    // the 132 Hz midpoint. It ends at 0.22 s, inside the 0.25 s buffer, so no tail is cut.
    t.Add(Tone{.wave = Wave::Sine,
               .duration = 0.22f,
               .freq = 210.0f,
               .freqEnd = 55.0f,
               .volume = 0.8f,
               .attack = 0.001f,
               .decay = 14.0f,
               .release = 0.05f});
    return t;
}

// The click marks the start, and both tones enter 0.01 s later, as it dies away.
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
    // This starts an octave above the sine and has the same end ratio, but covers it in 0.25 s
    // instead of 0.33 s. It therefore closes in: at its end it is at 280 Hz against the sine's 210
    // Hz or so.
    t.Add(Tone{.wave = Wave::Triangle,
               .start = 0.01f,
               .duration = 0.25f,
               .freq = 1500.0f,
               .freqEnd = 280.0f,
               .volume = 0.2f,
               .attack = 0.003f,
               .decay = 8.0f,
               .release = 0.05f});
    return t;
}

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
    // The second burst starts at the 2400 Hz where the first one ends and sweeps back down. Its
    // 0.02 s attack fills the overlap from 0.28 to 0.3 s while the first fades out; change these
    // times together or a gap opens.
    t.Add(NoiseBurst{.start = 0.28f,
                     .duration = 0.35f,
                     .volume = 0.8f,
                     .attack = 0.02f,
                     .release = 0.3f,
                     .filter = NoiseFilter::BandPass,
                     .cutoff = 2400.0f,
                     .cutoffEnd = 500.0f,
                     .resonance = 0.6f});
    return t;
}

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
    // Both ends are 1.5 times the triangle's and the durations match, so the two glide a fifth
    // apart, give or take the 3% vibrato.
    t.Add(Tone{.wave = Wave::Sine,
               .duration = 0.75f,
               .freq = 270.0f,
               .freqEnd = 1350.0f,
               .volume = 0.3f,
               .attack = 0.15f,
               .release = 0.25f,
               .vibratoRate = 5.0f,
               .vibratoDepth = 0.03f});
    // It joins at 0.3 s and ends with the tones at 0.75 s. All three begin their release at 0.5 s,
    // so the sound fades as one.
    t.Add(NoiseBurst{.start = 0.3f,
                     .duration = 0.45f,
                     .volume = 0.2f,
                     .attack = 0.1f,
                     .release = 0.25f,
                     .filter = NoiseFilter::HighPass,
                     .cutoff = 5000.0f});
    return t;
}
