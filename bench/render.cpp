// The 3D renderer under a crowd: 300 units (a capsule body and two eyes each) at 540x960 on the
// offscreen driver. Prints the draw calls per frame, the CPU time to submit a frame, and the heap
// allocations of a steady frame (the goal is 0). Run with SDL_VIDEODRIVER=offscreen where there is no
// display.
#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>

namespace {
size_t g_allocations = 0;

void* Allocate(size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace {
constexpr int UNITS = 300;
constexpr int WARM_UP_FRAMES = 30;
constexpr double FRAME = 1.0 / 60.0;
const unsigned COLOURS[] = {0xFF5C8A, 0x39C6F4, 0xFFC233, 0x8E6CFF, 0x4FD67A};

std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

struct Crowd {
    SteppedClock clock;
    Engine engine{clock};
    std::unique_ptr<Backend> backend;
    RenderSystem* renderer = nullptr;

    Crowd() {
        BackendOptions options;
        options.vsync = false;
        backend = Backend::Create(engine, options);
        renderer = engine.FindSystem<RenderSystem>();
        Scene& scene = engine.GetScene();
        GameObject* eye = scene.CreateObject("Camera");
        eye->SetPosition(Vec3(0, 3, -8));
        eye->SetEulerAngles(Vec3(15, 0, 0));
        eye->AddComponent<Camera>();
        auto body = Mesh::Capsule();
        auto ball = Mesh::Sphere(0.5f, 12, 8);
        auto white = Material::Create(Color(1.0f));
        std::vector<std::shared_ptr<Material>> skins;
        for (unsigned c : COLOURS)
            skins.push_back(Material::Create(MathUtil::Hex(c)));
        for (int i = 0; i < UNITS; ++i) {
            GameObject* unit = scene.CreateObject("Unit");
            unit->SetPosition(Vec3((i % 20) - 10.0f, 1.0f, (i / 20) * 1.5f));
            unit->SetLocalScale(Vec3(0.5f));
            unit->AddComponent<MeshRenderer>(body, skins[i % skins.size()]);
            for (float side : {-0.2f, 0.2f}) {
                GameObject* e = scene.CreateObject("Eye", unit);
                e->SetLocalPosition(Vec3(side, 0.45f, -0.4f));
                e->SetLocalScale(Vec3(0.3f));
                e->AddComponent<MeshRenderer>(ball, white);
            }
        }
        auto* sparks = scene.CreateObject("Sparks")->AddComponent<ParticleSystem>();
        sparks->looping = true;
        sparks->rateOverTime = 60.0f;
        for (int i = 0; i < WARM_UP_FRAMES; ++i)
            Frame();
    }

    void Frame() {
        clock.Advance(FRAME);
        engine.RunFrame();
    }
};

template <class Step> void Measure(benchmark::State& state, const char* name, Crowd& crowd, Step step) {
    if (!crowd.renderer) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    size_t before = g_allocations;
    for (auto _ : state)
        step();
    double perFrame = static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = RenderSystem::LastFrame().drawCalls;
    state.counters["instances"] = RenderSystem::LastFrame().instances;
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["collect_ms"] = RenderSystem::LastFrame().collectMs;
    Figures()[std::string(name) + " draw calls"] = RenderSystem::LastFrame().drawCalls;
    Figures()[std::string(name) + " allocations"] = perFrame;
    Figures()[std::string(name) + " collect ms"] = RenderSystem::LastFrame().collectMs;
}

// CPU time to gather, sort, upload and issue one frame's draws (no present). On a software renderer
// the GL calls do the GPU's work too; collect_ms is the renderer's own share.
void SubmitFrame(benchmark::State& state) {
    Crowd crowd;
    Measure(state, "SubmitFrame", crowd, [&] { crowd.renderer->Render(); });
}

// A whole frame of the engine with the crowd, present included.
void WholeFrame(benchmark::State& state) {
    Crowd crowd;
    Measure(state, "WholeFrame", crowd, [&] { crowd.Frame(); });
}
} // namespace

BENCHMARK(SubmitFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n300 units at 540x960 (goal: a handful of draw calls, 0 allocations):\n");
    for (const auto& [name, value] : Figures())
        std::printf("  %-28s %.2f\n", name.c_str(), value);
    return 0;
}
