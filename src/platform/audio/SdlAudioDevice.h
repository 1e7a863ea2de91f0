#pragma once
// SDL's default output device, pulling its buffers from the mixer on SDL's audio thread.
#include <cstdint>

class AudioMixer;

class SdlAudioDevice {
public:
    explicit SdlAudioDevice(AudioMixer& mixer);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return _device != 0; }
    // For the end of the process: silences the device and leaves it to the system to close. Closing it
    // waits for two more buffers to drain (SDL's rule), which a game that is quitting has no use for.
    void LeaveToTheSystem();

private:
    static void Fill(void* self, uint8_t* stream, int bytes);

    AudioMixer& _mixer;
    uint32_t _device = 0;
    bool _subsystemStarted = false;
};
