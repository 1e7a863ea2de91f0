// Sound under load: many sources keeping time, sounds started every frame from the warm pool, and the
// mixer filling device buffers. Prints the cost per item and the heap allocations of a steady frame
// (the goal is 0).
#include "AllocationCounter.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSystem.h"
#include "services/AudioController.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {
constexpr int SOURCES = 32;
constexpr int SOUNDS_PER_FRAME = 3;
constexpr int MIX_FRAMES = 1024;
// At 60 Hz this is 4 seconds of game time, so the one-second tones have looped several times
// before counting starts.
constexpr int WARM_UP_FRAMES = 240;
constexpr double FRAME = 1.0 / 60.0;

// The map is built on the first call. The benchmark library may call a function several times with
// growing iteration counts; each run overwrites its entry, so the last one is printed.
std::map<std::string, double>& AllocationsPerFrame() {
    static std::map<std::string, double> figures;
    return figures;
}

// The engine is handed a plain pointer to the audio system, while this struct owns it. The
// destructor therefore unregisters the system first; the members then die in reverse order, audio
// before engine and engine before clock.
struct Scenario {
    SteppedClock clock;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
    std::unique_ptr<EngineSystem> audio = AudioOutput::Create(false);

    Scenario() { engine->AddSystem(audio.get()); }
    ~Scenario() { engine->RemoveSystem(audio.get()); }
    void Frame() {
        clock.Advance(FRAME);
        engine->RunFrame();
    }
};

// A square wave at 22050 samples a second. The sign flips every 50 samples, so a period is 100
// samples, or 220.5 Hz, and one second holds 22050 samples.
std::shared_ptr<AudioClip> Tone(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 50 % 2) ? 0.3f : -0.3f;
    return std::make_shared<AudioClip>("tone", std::move(samples), 22050);
}

// Times frames after a warm-up; step runs before each frame, as game code would.
template <class Step>
void RunFrames(benchmark::State& state, const char* name, int items, Scenario& s, Step step) {
    // The warm-up runs step as well, so whatever the game code allocates on its first calls falls
    // before the count.
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        step();
        s.Frame();
    }
    size_t before = g_allocations;
    for (auto _ : state) {
        step();
        s.Frame();
    }
    double perFrame = static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
    // The rate is items times iterations over elapsed time, and the inversion turns it into time
    // per item: 32 sources over 1000 frames in 0.064 s give 2 microseconds each.
    state.counters["per_item"] = benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = perFrame;
    AllocationsPerFrame()[name] = perFrame;
}

void SourcesKeepingTime(benchmark::State& state) {
    Scenario s;
    std::shared_ptr<AudioClip> clip = Tone(1.0f);
    for (int i = 0; i < SOURCES; ++i) {
        auto* source = s.engine->GetScene().CreateObject("speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
        // Without looping, the one-second clip would end during the 4-second warm-up and the timed
        // frames would have no playing sources.
        source->SetLoop(true);
        source->Play();
    }
    RunFrames(state, "SourcesKeepingTime", SOURCES, s, [] {});
}

void SoundsFromThePool(benchmark::State& state) {
    Scenario s;
    {
        // The braces close the build scope before the first frame runs.
        Scene::BuildScope build(s.engine->GetScene());
        s.engine->GetScene()
            .CreateObject("AudioController")
            ->AddComponent<AudioController>()
            ->LoadAuthoredLists();
    }
    // Captured by reference, so the walk through the clips carries on from frame to frame and from
    // the warm-up into the timed part. With 10 clips, the fourth frame would play numbers 9, 0 and
    // 1.
    int next = 0;
    RunFrames(state, "SoundsFromThePool", SOUNDS_PER_FRAME, s, [&next] {
        for (int i = 0; i < SOUNDS_PER_FRAME; ++i) {
            const auto& all = EnumValues<SoundClips>::values;
            AudioController::PlaySound(all[static_cast<size_t>(next++) % all.size()], 1.0f, 1.0f);
        }
    });
}

void MixingABuffer(benchmark::State& state) {
    Scenario s;
    std::shared_ptr<AudioClip> clip = Tone(1.0f);
    for (int i = 0; i < SOURCES; ++i) {
        auto* source = s.engine->GetScene().CreateObject("speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
        // Pitches run from 0.5 for the first source to 2.05 for the last, so the voices read the
        // same clip at different speeds.
        source->SetPitch(0.5f + 0.05f * static_cast<float>(i));
        source->Play();
    }
    // Frames run only here, after the Play calls and before the timed loop. The loop then calls
    // the mixer alone, so its time holds no engine work.
    s.Frame();
    s.Frame();
    AudioMixer& mixer = s.engine->FindSystem<AudioSystem>()->Mixer();
    mixer.SetFormat(48000, 2);
    // Two channels need two floats per frame: 2048 for 1024 frames. It is allocated once, outside
    // the timed loop.
    std::vector<float> buffer(static_cast<size_t>(MIX_FRAMES) * 2);
    for (auto _ : state) {
        mixer.Mix(buffer.data(), MIX_FRAMES);
        benchmark::DoNotOptimize(buffer.data());
    }
    // Seconds of mixing per second of sound: the share of real time the device thread spends.
    state.counters["realtime_share"] = benchmark::Counter(
        MIX_FRAMES / 48000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["voices"] = SOURCES;
}
} // namespace

BENCHMARK(SourcesKeepingTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoundsFromThePool)->Unit(benchmark::kMicrosecond);
BENCHMARK(MixingABuffer)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    std::string data = (std::filesystem::temp_directory_path() / "zapwell-bench-audio").string();
    std::filesystem::create_directories(data);
    // Both folders are set before any benchmark runs, since the scenarios are built inside the
    // benchmark functions.
    DataFolder::Init(data);
    ContentFolder::Init(ZW_DEFAULT_CONTENT_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nHeap allocations per steady frame (goal 0):\n");
    for (const auto& [name, perFrame] : AllocationsPerFrame())
        std::printf("  %-24s %.2f\n", name.c_str(), perFrame);
    std::filesystem::remove_all(data);
    return 0;
}
