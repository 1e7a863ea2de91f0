#include "platform/Backend.h"

#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Screen.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/render/ImageIo.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/UiRenderer.h"

#include <algorithm>

namespace {
SdlWindow* FindWindow(const std::vector<std::unique_ptr<EngineSystem>>& systems) {
    for (const auto& s : systems)
        if (auto* w = dynamic_cast<SdlWindow*>(s.get())) return w;
    return nullptr;
}
} // namespace

Backend::Backend(Engine& engine, const BackendOptions& options) : _engine(engine), _options(options) {}

// Systems run in the order they are added here: input first, the present system last. Each helper adds
// the line for its own system at its place in that order.
std::unique_ptr<Backend> Backend::Create(Engine& engine, const BackendOptions& options) {
    std::unique_ptr<Backend> b(new Backend(engine, options));
    auto add = [&](std::unique_ptr<EngineSystem> system) {
        engine.AddSystem(system.get());
        b->_systems.push_back(std::move(system));
    };
    Screen::SetSize(options.width, options.height);
    std::unique_ptr<SdlWindow> window;
    if (!options.headless) {
        window = std::make_unique<SdlWindow>();
        if (options.openWindowLater) {
            window->StartLoading();
            b->_windowPending = true;
        } else if (!window->Open(options)) {
            Log::Info("Backend: no window, running headless");
            window.reset();
            b->_options.headless = true;
        }
    }
    const bool headless = b->_options.headless;
    const bool pending = b->_windowPending;

    // A window still to open has no input of its own yet: OpenWindow puts it in this place.
    if (headless || pending)
        add(std::make_unique<HeadlessInput>());
    else
        add(std::make_unique<SdlInput>(engine, *window));
    add(std::make_unique<PhysicsWorld>(options.physicsBodies));
    add(std::make_unique<AnimationSystem>());
    std::unique_ptr<EngineSystem> audio =
        AudioOutput::Create(!headless && !pending && options.audioCapture.empty());
    if (!options.audioCapture.empty())
        static_cast<AudioSystem*>(audio.get())->StartCapture(options.audioCapture);
    add(std::move(audio));
    if (!headless) {
        auto world = std::make_unique<RenderSystem>();
        auto ui = std::make_unique<UiRenderer>();
        world->SkipFirstFrameWhenCovered([ui = ui.get()] { return ui->CoversScreen(); });
        add(std::move(world));
        add(std::move(ui));
    }
    if (!headless) add(std::move(window));
    return b;
}

void Backend::OpenWindow() {
    if (!_windowPending) return;
    _windowPending = false;
    SdlWindow* window = FindWindow(_systems);
    if (!window->Open(_options)) {
        Log::Info("Backend: no window, running headless");
        _options.headless = true;
        // What only a window uses goes with it (front to back: the window last).
        for (auto& s : _systems) {
            if (dynamic_cast<RenderSystem*>(s.get()) || dynamic_cast<UiRenderer*>(s.get()) ||
                s.get() == window) {
                _engine.RemoveSystem(s.get());
                s.reset();
            }
        }
        _systems.erase(std::remove(_systems.begin(), _systems.end(), nullptr), _systems.end());
        return;
    }
    auto input = std::make_unique<SdlInput>(_engine, *window);
    _engine.ReplaceSystem(_systems.front().get(), input.get());
    _systems.front() = std::move(input);
    for (auto& s : _systems)
        if (auto* audio = dynamic_cast<AudioSystem*>(s.get())) audio->OpenDevice();
}

Backend::~Backend() {
    for (auto& s : _systems)
        _engine.RemoveSystem(s.get());
    // Front to back: the window, and with it the GL context, goes last.
    for (auto& s : _systems)
        s.reset();
}

bool Backend::Running() const {
    if (_engine.QuitRequested()) return false;
    SdlWindow* window = FindWindow(_systems);
    return !window || !window->Closed();
}

void Backend::LeaveDevicesForExit() {
    for (auto& s : _systems)
        if (auto* audio = dynamic_cast<AudioSystem*>(s.get())) audio->LeaveDeviceToTheSystem();
}

bool Backend::Screenshot(const std::string& path) {
    SdlWindow* window = FindWindow(_systems);
    if (!window) {
        Log::Info("Screenshot: no picture when headless: " + path);
        return false;
    }
    // Draw the frame again without presenting it, so the back buffer is known to hold it.
    for (auto& s : _systems)
        if (s.get() != window) s->PrepareRender();
    for (auto& s : _systems)
        if (s.get() != window) s->Render();
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!window->Capture(pixels, w, h) || !ImageIo::WritePng(path, w, h, pixels)) {
        Log::Info("Screenshot: cannot write " + path);
        return false;
    }
    Log::Info("Screenshot: " + path);
    return true;
}
