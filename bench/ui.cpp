// A screen of the UI: 40 widgets (sliced buttons, icons, a filled bar, labels with outlines), one label
// rewritten every frame. Prints the CPU time to build the frame's UI mesh, the draw calls of the frame
// on the offscreen GL driver (goal: at most 4) and the heap allocations per steady frame (goal 0).
#include "platform/Backend.h"
#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/ui/UiFrame.h"
#include "platform/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "AllocationCounter.h"

namespace {
constexpr int WIDGETS = 40;
constexpr int WARM_UP_FRAMES = 60;
constexpr double FRAME = 1.0 / 60.0;

// Google Benchmark may call a benchmark function several times while it settles on an iteration
// count; each call overwrites the same keys, so the last call's figures are the ones main prints,
// in key order.
std::map<std::string, std::string>& Figures() {
    static std::map<std::string, std::string> figures;
    return figures;
}

// The rectangle is placed before the caller adds an Image or Text, and the returned object can
// itself be a parent, as the buttons and the bar are.
GameObject* Widget(Scene& scene, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = scene.CreateObject("w", parent);
    o->AddComponent<RectTransform>()->Place(anchor, position, size);
    return o;
}

// Twelve captioned buttons, twelve icons, a bar and its fill, a title and a score: 40 widgets.
Text* BuildScreen(Scene& scene) {
    GameObject* root = scene.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    const char* colours[] = {"button_green", "button_blue", "button_orange", "button_pink"};
    const char* icons[] = {"icon_play", "icon_shop", "icon_settings", "skill_lightning"};
    int widgets = 0;
    for (int i = 0; i < 12; ++i) {
        // Odd and even buttons alternate between two columns while each steps 120 down: i = 0
        // lands at (-260, 700), i = 1 at (260, 580), i = 11 at (260, -620).
        GameObject* b = Widget(scene, root, Vec2(0.5f), Vec2(i % 2 ? 260 : -260, 700 - i * 120), Vec2(460, 110));
        b->AddComponent<Image>()->SetSprite(colours[i % 4]);
        Text* caption = Widget(scene, b, Vec2(0.5f), Vec2(30, 4), Vec2(300, 90))->AddComponent<Text>("BUTTON", 54);
        caption->SetOutline(Color(0.18f, 0.14f, 0.34f, 1.0f), 6.0f);
        Widget(scene, b, Vec2(0.0f, 0.5f), Vec2(60, 4), Vec2(80, 80))->AddComponent<Image>()->SetSprite(icons[i % 4]);
        widgets += 3;
    }
    GameObject* bar = Widget(scene, root, Vec2(0.5f, 1.0f), Vec2(0, -120), Vec2(800, 70));
    bar->AddComponent<Image>()->SetSprite("bar_track");
    GameObject* fill = Widget(scene, bar, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
    // Widget gave the fill a zero size; Stretch must come after it to replace that placement.
    fill->GetComponent<RectTransform>()->Stretch(8.0f);
    fill->AddComponent<Image>()->SetSprite("bar_fill_green");
    fill->GetComponent<Image>()->SetFilled(Image::FillMethod::Horizontal, 0.6f);
    Widget(scene, root, Vec2(0.5f, 1.0f), Vec2(0, -260), Vec2(900, 140))->AddComponent<Text>("Level 12", 100);
    Text* score = Widget(scene, root, Vec2(0.5f, 0.0f), Vec2(0, 120), Vec2(600, 100))->AddComponent<Text>("0", 80);
    score->SetShadow(Color(0, 0, 0, 0.4f), Vec2(0, -6));
    widgets += 4;
    // Twelve passes of three plus these four give 40. A mismatch is only reported, and the
    // benchmark still runs with the screen as built.
    if (widgets != WIDGETS) std::fprintf(stderr, "bench_ui: %d widgets, not %d\n", widgets, WIDGETS);
    return score;
}

// The engine holds on to the clock, so the clock is declared first and outlives it. The score
// label belongs to the scene and is not freed here.
struct Run {
    SteppedClock clock;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
    std::unique_ptr<Backend> backend;
    Text* score = nullptr;
    int frame = 0;

    explicit Run(bool headless) {
        BackendOptions options;
        options.headless = headless;
        options.width = 540;
        options.height = 960;
        options.vsync = false;
        backend = Backend::Create(*engine, options);
        score = BuildScreen(engine->GetScene());
    }
    // Scene objects go first, while the backend and engine still exist; then the backend, which
    // was created on the engine; the engine and clock follow as members.
    ~Run() {
        engine->GetScene().DestroyAllNow();
        backend.reset();
    }
    // The label changes before the engine runs, so each frame has new text to lay out. The clock
    // moves a fixed 1/60 s, however long the frame really took.
    void Frame() {
        score->SetNumber(++frame);
        clock.Advance(FRAME);
        engine->RunFrame();
    }
};

// The CPU half alone: lay out the canvas and build its mesh, as every frame does before drawing.
void BuildUiMesh(benchmark::State& state) {
    Run run(true);
    UiMesh mesh;
    // One second of game time, with the same mesh filled on every pass, so that first-use
    // allocations fall before the count starts.
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        run.Frame();
        BuildUiFrame(mesh);
    }
    const size_t before = g_allocations;
    for (auto _ : state) {
        // The frame counter carries on from the warm-up, so the first measured text is 61. Setting
        // the number is part of the measured time; the engine itself does not run here.
        run.score->SetNumber(++run.frame);
        BuildUiFrame(mesh);
        // Keeps the compiler from discarding a mesh that nothing else reads inside the loop.
        benchmark::DoNotOptimize(mesh.Vertices().data());
    }
    // An average over the loop: 5 allocations in 1000 iterations show as 0.005, so a rare one
    // still appears.
    const double perFrame = double(g_allocations - before) / double(state.iterations());
    state.counters["quads"] = mesh.QuadCount();
    state.counters["allocs_per_frame"] = perFrame;
    Figures()["build: heap allocations per frame"] = std::to_string(perFrame);
    Figures()["build: quads"] = std::to_string(mesh.QuadCount());
}

// Whole frames on the offscreen GL driver: the UI's draw calls and the frame's allocations.
void DrawUiFrame(benchmark::State& state) {
    Run run(false);
    auto* renderer = run.engine->FindSystem<UiRenderer>();
    // The return has to come before the timing loop; a skipped run then leaves no draw figures in
    // the summary.
    if (!renderer) {
        state.SkipWithError("no GL window on this machine");
        return;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i) run.Frame();
    const size_t before = g_allocations;
    for (auto _ : state) run.Frame();
    const double perFrame = double(g_allocations - before) / double(state.iterations());
    // Taken from the last frame drawn, not averaged like the allocations.
    state.counters["ui_draw_calls"] = renderer->LastDrawCalls();
    state.counters["allocs_per_frame"] = perFrame;
    Figures()["draw: UI draw calls per frame (goal <= 4)"] = std::to_string(renderer->LastDrawCalls());
    Figures()["draw: heap allocations per whole frame"] = std::to_string(perFrame);
}
} // namespace

BENCHMARK(BuildUiMesh)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawUiFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    Log::SetQuiet(true);
    // The final 0 keeps a value already set in the environment. Both must be set before a Run
    // creates its backend.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ContentFolder::Init();
    // Initialize removes the flags it knows from argv, so whatever remains is reported as an error
    // and ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nUI screen of %d widgets:\n", WIDGETS);
    for (const auto& [name, value] : Figures()) std::printf("  %-46s %s\n", name.c_str(), value.c_str());
    return 0;
}
