#pragma once
// The engine fixture (its headless backend has an audio system without a device), and a way to pull the
// mixer's output as the device thread would.
#include "platform/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineTest.h"

#include <vector>

class AudioTest : public EngineTest {
protected:
    AudioTest() : _audio(*GetEngine().FindSystem<AudioSystem>()) { _audio.Mixer().SetFormat(44100, 1); }

    AudioSource* NewSource(const std::shared_ptr<AudioClip>& clip) {
        auto* source = GetScene().CreateObject("Speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
    // Frames of mono output.
    std::vector<float> Pull(int frames) {
        std::vector<float> out(static_cast<size_t>(frames));
        _audio.Mixer().Mix(out.data(), frames);
        return out;
    }

private:
    AudioSystem& _audio;
};
