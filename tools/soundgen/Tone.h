#pragma once
// One synthesized note: an oscillator with a pitch sweep, vibrato, tremolo and a shaped envelope.

enum class Wave { Sine, Triangle, Square, Saw };

struct Tone {
    Wave wave = Wave::Sine;
    float start = 0.0f;    // seconds into the track
    float duration = 0.2f; // seconds, release included
    float freq = 440.0f;   // Hz at the start
    float freqEnd = 0.0f;  // Hz at the end of an exponential sweep; 0 holds freq
    float volume = 0.5f;
    float attack = 0.005f;     // seconds of linear rise
    float decay = 0.0f;        // exponential fall per second after the attack; 0 holds the level
    float release = 0.03f;     // seconds of linear fall at the end
    float duty = 0.5f;         // pulse width of Square
    float vibratoRate = 0.0f;  // Hz
    float vibratoDepth = 0.0f; // fraction of the frequency
    float tremoloRate = 0.0f;  // Hz
    float tremoloDepth = 0.0f; // 0..1
};
