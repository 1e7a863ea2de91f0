#pragma once
// Moves every audio source's playback on once a frame (unscaled time) and hands their settings to the
// mixer. With a device (the SDL backend) the mixer feeds the speakers; headless it has no device and the
// sources still keep time, so IsPlaying tells the truth in tests.
#include "platform/Engine.h"
#include "platform/audio/AudioMixer.h"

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

    // Called by AudioSource on creation and destruction.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

private:
    AudioMixer _mixer;
    std::vector<AudioSource*> _sources;
    std::vector<VoiceSettings> _voices; // by voice number; a freed number is handed out again
    std::vector<int> _freeVoices;
    std::unique_ptr<SdlAudioDevice> _device; // after the mixer: closed before the mixer goes
};
