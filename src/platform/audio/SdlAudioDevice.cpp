/*
 * Opens SDL's default output as 48 kHz stereo float sound and lets SDL's audio thread pull buffers
 * from the mixer through a static callback. When a step fails the object stays usable but closed,
 * and the destructor undoes just the steps that succeeded.
 */
#include "platform/audio/SdlAudioDevice.h"

#include "platform/Log.h"
#include "platform/audio/AudioMixer.h"

#include <SDL.h>

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer) : _mixer(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no audio driver (") + SDL_GetError() + "), playing silently");
        return;
    }
    _subsystemStarted = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 20 ms: short enough that a press and its sound feel like one.
    want.samples = 1024;
    want.callback = [](void* self, Uint8* stream, int bytes) { Fill(self, stream, bytes); };
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL may answer with another rate or channel count, but not another sample format, so the
    // callback can treat its buffer as floats.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (_device == 0) {
        Log::Info(std::string("Audio: cannot open the audio device (") + SDL_GetError() +
                  "), playing silently");
        return;
    }
    // SDL opens devices paused, so the mixer learns the real format before the first callback.
    _mixer.SetFormat(have.freq, have.channels);
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device) SDL_CloseAudioDevice(_device);
    if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::LeaveToTheSystem() {
    // Once paused, SDL's audio thread writes silence without calling back into the mixer, which goes
    // before the process does.
    if (_device) SDL_PauseAudioDevice(_device, 1);
    // With both fields cleared the destructor closes and quits nothing.
    _device = 0;
    _subsystemStarted = false;
}

void SdlAudioDevice::Fill(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // With 2 channels, 8192 bytes are 2048 floats, or 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / device->_mixer.Channels();
    device->_mixer.Mix(reinterpret_cast<float*>(stream), frames);
}
