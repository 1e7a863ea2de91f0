#pragma once
// Moves every audio source's playback on once a frame (unscaled time) and hands their settings to the
// mixer. With a device (the SDL backend) the mixer feeds the speakers; headless it has no device and the
// sources still keep time, so IsPlaying tells the truth in tests. A capture takes the device's place: the
// system then mixes each frame's share of samples itself, so a run on the stepped clock captures the same
// sound every time, as fast as the frames go.
#include "platform/Engine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavCapture.h"

#include <memory>
#include <vector>

class AudioSource;
class SdlAudioDevice;

class AudioSystem : public EngineSystem {
public:
    // openDevice: play on SDL's default audio device (a failure to open it is logged and the game goes on).
    explicit AudioSystem(bool openDevice);
    ~AudioSystem() override;

    void LateFrame() override;
    bool HasDevice() const;
    // Opens SDL's default audio device now (a system made without one: see the constructor).
    void OpenDevice();
    // The process ends with this system: the device is silenced and left to the system (see SdlAudioDevice).
    void LeaveDeviceToTheSystem();
    AudioMixer& Mixer() { return _mixer; }
    // Writes the mix to a float WAV from now on, one mono channel at CAPTURE_FREQUENCY (every device channel
    // carries the same mix); no device is opened while it runs. False, with one log line, when the file
    // cannot be written.
    bool StartCapture(const std::string& path);
    static constexpr int CAPTURE_FREQUENCY = 48000;

    // Called by AudioSource on creation and destruction.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

private:
    void RenderFrame(double seconds);

    AudioMixer _mixer;
    WavCapture _capture;
    std::vector<float> _frameSamples;
    double _renderedSeconds = 0.0;
    long long _renderedFrames = 0;
    std::vector<AudioSource*> _sources;
    std::vector<VoiceSettings> _voices; // by voice number; a freed number is handed out again
    std::vector<int> _freeVoices;
    std::unique_ptr<SdlAudioDevice> _device; // after the mixer: closed before the mixer goes
};
