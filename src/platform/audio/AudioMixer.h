#pragma once
// Mixes the playing voices into the device's buffer. The game thread commits the voices' settings once a
// frame; the device thread mixes from its own copy, keeping each voice's exact position between commits.
// One clip starts at most once within RESTART_GUARD_SECONDS: a room's units entering a state together play
// their clip once instead of stacking copies in phase. The sum goes through a master gain and a limiter.
#include "platform/AudioClip.h"
#include "platform/audio/SoftLimiter.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// What the game wants one voice to do, as of the last commit.
struct VoiceSettings {
    std::shared_ptr<AudioClip> clip;
    float gain = 0.0f; // volume, 0 when muted
    float pitch = 1.0f;
    bool loop = false;
    bool playing = false;
    uint32_t serial = 0;    // a new value restarts the voice at startTime
    double startTime = 0.0; // seconds into the clip
};

class AudioMixer {
public:
    static constexpr double RESTART_GUARD_SECONDS = 0.06;

    AudioMixer();

    // Output rate and channel count of the device (every channel gets the same mono mix).
    void SetFormat(int frequency, int channels);
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }

    // Copies the game's settings of every voice (index = voice number); only a new voice count allocates.
    void Commit(const std::vector<VoiceSettings>& voices);
    // Fills frames * Channels() interleaved samples. Called on the device thread.
    void Mix(float* out, int frames);
    // Voices started and voices held back because their clip had just started (since the mixer was made).
    int VoicesStarted() const { return _voicesStarted; }
    int VoicesHeldBack() const { return _voicesHeldBack; }

private:
    struct Voice {
        VoiceSettings settings;
        uint32_t seenSerial = 0;
        double position = 0.0; // in clip samples
        float currentGain = 0.0f;
        bool active = false;     // sounding (or fading out after a stop)
        long long startedAt = 0; // output frame at which the voice last started
    };

    void Retrigger(Voice& v);
    bool ClipJustStarted(const Voice& v) const;
    void MixVoice(Voice& v, float* out, int frames);

    std::mutex _mutex;
    std::vector<Voice> _voices;
    std::vector<float> _mono; // the frames of one Mix call before they go to every channel
    SoftLimiter _limiter;
    long long _framesMixed = 0;
    int _voicesStarted = 0;
    int _voicesHeldBack = 0;
    int _frequency = 48000;
    int _channels = 2;
};
