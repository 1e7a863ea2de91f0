#pragma once
// The platform backend: window and GL context, input, physics, audio and UI drawing, hooked into the
// engine as systems. Headless runs have no window, no GL and no audio device; the same scene runs.
#include <memory>
#include <string>
#include <vector>

class Engine;
class EngineSystem;

struct BackendOptions {
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string title = "Zapwell";
    bool vsync = true;
    int physicsBodies = 0; // bodies the physics world is sized for up front (0: its default)
    // The window opens at OpenWindow() instead of in Create; its libraries load on a worker thread
    // meanwhile (see SdlWindow::StartLoading), so the caller can build its scene while they do.
    bool openWindowLater = false;
    // A WAV file that gets the mix instead of the speakers (see AudioSystem::StartCapture).
    std::string audioCapture;
};

class Backend {
public:
    // Creates every system and adds it to the engine in frame order.
    static std::unique_ptr<Backend> Create(Engine& engine, const BackendOptions& options);
    ~Backend();

    // Opens the window that Create left for later (openWindowLater). Without a window the backend goes on
    // headless, as Create does: input from injected events only, no drawing, no audio device.
    void OpenWindow();

    bool Headless() const { return _options.headless; }
    const BackendOptions& Options() const { return _options; }
    // False once the window was closed or the engine asked to quit.
    bool Running() const;
    // Writes a PNG of the last rendered frame; false when headless or on failure.
    bool Screenshot(const std::string& path);
    // The process exits after this backend: devices the system reclaims anyway are silenced and left to
    // it instead of being closed one by one (closing the audio device alone waits about 60 ms).
    void LeaveDevicesForExit();

private:
    Backend(Engine& engine, const BackendOptions& options);
    Engine& _engine;
    BackendOptions _options;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    bool _windowPending = false;
};
