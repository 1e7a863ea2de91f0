#pragma once
// Mixes the playing voices into the device's buffer. The game thread commits the voices' settings once a
// frame; the device thread mixes from its own copy, keeping each voice's exact position between commits.
#include "platform/AudioClip.h"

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
    AudioMixer();

    // Output rate and channel count of the device (every channel gets the same mono mix).
    void SetFormat(int frequency, int channels);
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }

    // Copies the game's settings of every voice (index = voice number); only a new voice count allocates.
    void Commit(const std::vector<VoiceSettings>& voices);
    // Fills frames * Channels() interleaved samples. Called on the device thread.
    void Mix(float* out, int frames);

private:
    struct Voice {
        VoiceSettings settings;
        uint32_t seenSerial = 0;
        double position = 0.0; // in clip samples
        float currentGain = 0.0f;
        bool active = false; // sounding (or fading out after a stop)
    };

    void Retrigger(Voice& v);
    void MixVoice(Voice& v, float* out, int frames);

    std::mutex _mutex;
    std::vector<Voice> _voices;
    int _frequency = 48000;
    int _channels = 2;
};
