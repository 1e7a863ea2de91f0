#pragma once
// Filtered white noise with an envelope: hiss, whooshes, crackles and explosions.

enum class NoiseFilter { LowPass, BandPass, HighPass };

struct NoiseBurst {
    float start = 0.0f;
    float duration = 0.2f;
    float volume = 0.5f;
    float attack = 0.005f;
    float decay = 0.0f; // exponential fall per second after the attack
    float release = 0.03f;
    NoiseFilter filter = NoiseFilter::LowPass;
    float cutoff = 2000.0f; // Hz at the start
    float cutoffEnd = 0.0f; // Hz at the end of an exponential sweep; 0 holds cutoff
    float resonance = 0.5f; // 0 (soft) .. 0.95 (ringing)
    float crackle = 0.0f;   // 0..1: chance per sample of dropping to silence, for electric sparks
};
