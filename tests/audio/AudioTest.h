#pragma once
// The engine fixture with a device-less audio system, and a way to pull the mixer's output.
#include "platform/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineTest.h"

#include <vector>

class AudioTest : public EngineTest {
  protected:
    AudioTest() : _audio(false) {
        GetEngine().AddSystem(&_audio);
        _audio.Mixer().SetFormat(44100, 1);
    }
    ~AudioTest() override { GetEngine().RemoveSystem(&_audio); }

    AudioSource* NewSource(const std::shared_ptr<AudioClip>& clip) {
        auto* source = GetScene().CreateObject("Speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
    // Pulls frames of mono output from the mixer, as the device thread would.
    std::vector<float> Pull(int frames) {
        std::vector<float> out(static_cast<size_t>(frames));
        _audio.Mixer().Mix(out.data(), frames);
        return out;
    }
    AudioSystem& Audio() { return _audio; }

  private:
    AudioSystem _audio;
};
