#pragma once
// The mix's last stage: a master gain, then a limiter that rides the gain down as soon as a peak would pass
// the ceiling and lets it back up slowly, so overlapping sounds get quieter together instead of being
// squared off at full scale. Anything that is not a number leaves as silence.
class SoftLimiter {
public:
    // The loudest sample the limiter lets out: -1 dBFS.
    static constexpr float CEILING = 0.891f;
    // The whole mix is turned down this far before the limiter: room for a few sounds at once.
    static constexpr float MASTER_GAIN = 0.75f;
    static constexpr float RELEASE_SECONDS = 0.25f;

    void SetFrequency(int frequency);
    // In place, one mono sample at a time.
    void Process(float* samples, int count);
    // The gain the limiter applies now (1 = not limiting).
    float Gain() const { return _envelope > CEILING ? CEILING / _envelope : 1.0f; }

private:
    float _envelope = 0.0f; // the recent peak, falling back at the release rate
    float _release = 0.9998f;
};
