#pragma once
// The window and its OpenGL ES 3.0 context; as the last system of the frame it presents the picture,
// holding the target frame rate when vsync does not.
#include "platform/Backend.h"
#include "platform/Engine.h"

#include <array>
#include <cstdint>
#include <vector>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define ZW_VIDEO_LOADER 1
#include <thread>
#else
#define ZW_VIDEO_LOADER 0
#endif

struct SDL_Window;

class SdlWindow : public EngineSystem {
public:
    ~SdlWindow() override;

    // Starts SDL's video and loads the GL library on a worker thread, so that Open finds them loaded (a
    // software renderer's library brings a compiler: 40-60 ms). Until Open the caller makes no SDL call
    // that starts or uses a subsystem. Linux only; elsewhere Open does it all.
    void StartLoading();
    // Opens the window and makes its context current; false (logged) when there is no display or GL.
    bool Open(const BackendOptions& options);
    void Render() override;

    SDL_Window* Handle() const { return _window; }
    bool Closed() const { return _closed; }
    void MarkClosed() { _closed = true; }
    // Pulls the drawable size into Screen (a resize or a move to another display).
    void RefreshScreenSize();
    // Reads the current back buffer, top row first, RGBA.
    bool Capture(std::vector<uint8_t>& pixels, int& width, int& height) const;

private:
    bool Create(const BackendOptions& options, int samples);
    void HoldFrameRate();
    // Waits until the renderer has finished the frame presented FRAMES_AHEAD swaps ago, so the window
    // never queues more than that: a software renderer slower than the game would pile frames up.
    void BoundFramesInFlight();

    // The renderer draws one frame while the game builds the next. Every frame still queued holds the
    // driver's recorded commands; on the software renderer a second one added 13 MiB to a windowed run
    // and no speed.
    static constexpr int FRAMES_AHEAD = 1;

#if ZW_VIDEO_LOADER
    std::thread _loader;
#endif
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
    bool _paced = true;
    bool _closed = false;
    uint64_t _lastPresent = 0;
#ifndef __EMSCRIPTEN__
    std::array<void*, FRAMES_AHEAD> _frameFences{}; // GL fence after each of the last swaps
    int _nextFence = 0;
#endif
};
