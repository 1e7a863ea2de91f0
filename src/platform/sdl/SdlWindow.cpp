#include "platform/sdl/SdlWindow.h"

#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlContext.h"
#include "platform/web/BrowserGraphics.h"

#include <SDL.h>
#include <string>

namespace {
constexpr int MSAA_SAMPLES = 4;

void SetContextAttributes(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

void SetHints() {
    // Touches and mouse are mapped onto each other by our input layer, not by SDL.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

#if ZW_VIDEO_LOADER
// Video and the GL library stay loaded for the whole process: unloading the driver between windows gains
// nothing and leaves its allocations unaccounted for.
void LoadVideo() {
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    // SDL keeps an error text per thread; a thread SDL did not start must free it itself.
    SDL_TLSCleanup();
}
#endif
} // namespace

SdlWindow::~SdlWindow() {
#if ZW_VIDEO_LOADER
    if (_loader.joinable()) _loader.join();
#endif
    if (_context) {
#ifndef __EMSCRIPTEN__
        for (void* fence : _frameFences)
            if (fence) glDeleteSync(static_cast<GLsync>(fence));
#endif
        GlContext::MarkLost();
        SDL_GL_DeleteContext(_context);
    }
    if (_window) SDL_DestroyWindow(_window);
}

void SdlWindow::StartLoading() {
#if ZW_VIDEO_LOADER
    // On Linux SDL's video may start on any thread; the window is made, and its events read, on the
    // caller's. The loader's outcome is not kept: Open starts the same again, which then only counts a
    // user more, and logs whatever failed.
    if (!_loader.joinable()) _loader = std::thread(LoadVideo);
#endif
}

bool SdlWindow::Open(const BackendOptions& options) {
#if ZW_VIDEO_LOADER
    if (_loader.joinable()) _loader.join();
#endif
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info(std::string("Window: no video device: ") + SDL_GetError());
        return false;
    }
    // Loaded once for the whole process (see LoadVideo).
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)glLoaded;
    // Smooth edges suit the rounded look; a device that cannot multisample still gets a plain window.
    // The offscreen driver renders in software, where multisampling costs several times the frame.
    const bool offscreen = std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
    if (!(!offscreen && Create(options, MSAA_SAMPLES)) && !Create(options, 0)) return false;
    SDL_GL_MakeCurrent(_window, _context);
#ifdef __EMSCRIPTEN__
    // The browser paces the frames (one per display refresh); a swap interval or a wait of ours would fight it.
    _vsync = true;
    _paced = false;
    BrowserGraphics::FollowContextLoss();
#else
    _vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // Nobody watches an offscreen picture: tests and benchmarks run as fast as they can.
    _paced = !offscreen;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
#endif
    GlContext::MarkCreated();
    RefreshScreenSize();
    Log::Info(std::string("Window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

bool SdlWindow::Create(const BackendOptions& options, int samples) {
    SetContextAttributes(samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!_window) {
        Log::Info(std::string("Window: cannot open: ") + SDL_GetError());
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        Log::Info(std::string("Window: no OpenGL ES 3.0 context") +
                  (samples ? " with multisampling: " : ": ") + SDL_GetError());
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    return true;
}

void SdlWindow::RefreshScreenSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    SDL_GetWindowSize(_window, &ww, &wh);
    Screen::SetSize(w, h, ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f);
}

void SdlWindow::Render() {
    HoldFrameRate();
    SDL_GL_SwapWindow(_window);
    BoundFramesInFlight();
}

void SdlWindow::BoundFramesInFlight() {
#ifdef __EMSCRIPTEN__
    // The browser composites on its own schedule and allows no blocking wait, so a fence would only cost
    // a call (and outlive a lost context).
#else
    constexpr GLuint64 WAIT_NS = 1000000000; // a renderer a second behind is stuck: go on regardless
    void*& slot = _frameFences[static_cast<size_t>(_nextFence)];
    if (slot) {
        auto fence = static_cast<GLsync>(slot);
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, WAIT_NS);
        glDeleteSync(fence);
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    _nextFence = (_nextFence + 1) % FRAMES_AHEAD;
#endif
}

void SdlWindow::HoldFrameRate() {
    int fps = _paced ? Time::TargetFrameRate() : 0;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    SDL_DisplayMode mode;
    const int refresh =
        SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    // With vsync the swap itself holds the display's rate; sleeping as well could miss a refresh.
    if (_vsync && fps >= refresh) fps = 0;
    if (fps > 0 && _lastPresent != 0) {
        // Under vsync wake a little early and let the swap meet the refresh.
        const uint64_t slack = _vsync ? frequency / 500 : 0;
        uint64_t due = _lastPresent + frequency / static_cast<uint64_t>(fps) - slack;
        // Sleep most of the wait, then spin the last millisecond: SDL_Delay is coarse.
        while (now < due) {
            uint64_t leftMs = (due - now) * 1000 / frequency;
            if (leftMs > 1) SDL_Delay(static_cast<Uint32>(leftMs - 1));
            now = SDL_GetPerformanceCounter();
        }
    }
    _lastPresent = now;
}

bool SdlWindow::Capture(std::vector<uint8_t>& pixels, int& width, int& height) const {
    width = Screen::Width();
    height = Screen::Height();
    pixels.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + row * y;
        uint8_t* b = pixels.data() + row * (height - 1 - y);
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    return glGetError() == GL_NO_ERROR;
}
