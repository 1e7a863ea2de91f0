#include "platform/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

void SoftLimiter::SetFrequency(int frequency) {
    _release = std::exp(-1.0f / (RELEASE_SECONDS * static_cast<float>(std::max(frequency, 1))));
}

void SoftLimiter::Process(float* samples, int count) {
    for (int i = 0; i < count; ++i) {
        float x = samples[i] * MASTER_GAIN;
        if (!std::isfinite(x)) x = 0.0f;
        // The envelope follows a rising peak at once, so no sample passes the ceiling; it falls back
        // exponentially, so the gain recovers without pumping on every wave.
        _envelope = std::max(std::fabs(x), _envelope * _release);
        const float y = _envelope > CEILING ? x * (CEILING / _envelope) : x;
        // The division may round a hair past the ceiling.
        samples[i] = std::clamp(y, -CEILING, CEILING);
    }
}
