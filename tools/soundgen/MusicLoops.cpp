// The looping music.
#include "Instruments.h"
#include "Recipes.h"

// The speaker monsters' tune: a bouncy two-bar loop at 132 beats a minute, bass, melody and hats.
Track SpeakerUnit() {
    constexpr float BEAT = 60.0f / 132.0f;
    // Eight beats last about 3.64 s. Bass, melody and hats all end before beat 8, so no note is
    // cut where the loop restarts.
    Track t(BEAT * 8.0f, true, 21);
    // One note per beat; the last drops an octave below the one before it and leads back to the
    // opening.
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
    struct Step {
        float beat;
        int note;
        float beats;
    };
    // Each note starts where the previous one's beats end. The last stops at 7.75, leaving a
    // quarter-beat rest before the repeat; a changed length must shift the starts after it.
    const Step melody[] = {{0.0f, C5, 0.5f}, {0.5f, E5, 0.5f}, {1.0f, G5, 0.5f}, {1.5f, E5, 0.5f},
                           {2.0f, D5, 0.5f}, {2.5f, G5, 0.5f}, {3.0f, B5, 1.0f}, {4.0f, A5, 0.5f},
                           {4.5f, F5, 0.5f}, {5.0f, A5, 0.5f}, {5.5f, C6, 0.5f}, {6.0f, B5, 0.5f},
                           {6.5f, G5, 0.5f}, {7.0f, D5, 0.75f}};
    // Sounding for 90% of the written length leaves a small gap, so neighbouring notes stay
    // distinct.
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
    // Two hats per beat: even steps fall on the beat and are louder, odd ones fall between.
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
    return t;
}
