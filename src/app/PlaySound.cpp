/*
 * Plays one sound from the content folder on a small engine of its own, then returns the exit
 * code. The clip is loaded before the engine is made, so a wrong name ends the run early with 1.
 * Otherwise a single audio source plays it while the loop runs frames, until the source stops.
 */
#include "app/PlaySound.h"

#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {
// The device still holds about a buffer or two when the clip's time is up.
constexpr float DEVICE_TAIL_SECONDS = 0.25f;
} // namespace

int RunPlaySound(const AppOptions& options) {
    ContentFolder::Init(options.contentDir);
    std::shared_ptr<AudioClip> clip = AudioClip::LoadContent("sounds/" + options.playSound + ".wav");
    if (!clip) {
        std::fprintf(stderr, "zapwell: no sound named %s in %s/sounds\n", options.playSound.c_str(),
                     ContentFolder::Path().c_str());
        return 1;
    }
    RealClock clock;
    Engine engine(clock);
    std::unique_ptr<EngineSystem> audio = AudioOutput::Create(!options.headless);
    engine.AddSystem(audio.get());
    auto* source = engine.GetScene().CreateObject("Sound Player")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    char line[160];
    std::snprintf(line, sizeof line, "Playing %s (%.2f s)", clip->Name().c_str(), clip->Length());
    Log::Info(line);
    while (source->IsPlaying()) {
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!options.headless) std::this_thread::sleep_for(std::chrono::duration<float>(DEVICE_TAIL_SECONDS));
    // The audio system is declared after the engine and so destroyed before it; removing it here
    // keeps the engine from holding a dangling pointer.
    engine.RemoveSystem(audio.get());
    return 0;
}
