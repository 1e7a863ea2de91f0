// SDL opened on first use. The desktop build does not link SDL: these functions stand in for the ones the
// engine calls and load the library the first time one of them runs, so a headless run (tests, benchmarks,
// the bots) never loads SDL and the fifty libraries it brings, which cost about a third of its start.
#ifdef ZW_SDL_ON_FIRST_USE
#include "platform/Log.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {
constexpr const char* SDL_LIBRARY = "libSDL2-2.0.so.0";

void* Library() {
    static void* const library = [] {
        void* handle = dlopen(SDL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // The same end as a binary linked to a missing library, with the reason in the log.
            const char* why = dlerror();
            Log::Info(std::string("SDL cannot be loaded: ") + (why ? why : SDL_LIBRARY));
            std::exit(127);
        }
        return handle;
    }();
    return library;
}

// The library's own function of that name (looked up in SDL itself, never in this binary).
void* Resolve(const char* name) {
    void* function = dlsym(Library(), name);
    if (!function) {
        Log::Info(std::string("SDL has no ") + name + " (" + SDL_LIBRARY + " is older than the game needs)");
        std::exit(127);
    }
    return function;
}
} // namespace

#define ZW_SDL_FUNCTION(Return, name, parameters, arguments)                                                 \
    extern "C" Return SDLCALL name parameters {                                                              \
        using Function = Return(SDLCALL*) parameters;                                                        \
        static const auto real = reinterpret_cast<Function>(Resolve(#name));                                 \
        return real arguments;                                                                               \
    }

ZW_SDL_FUNCTION(int, SDL_InitSubSystem, (Uint32 flags), (flags))
ZW_SDL_FUNCTION(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
ZW_SDL_FUNCTION(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
ZW_SDL_FUNCTION(const char*, SDL_GetError, (void), ())
ZW_SDL_FUNCTION(void, SDL_free, (void* memory), (memory))
ZW_SDL_FUNCTION(char*, SDL_GetBasePath, (void), ())
ZW_SDL_FUNCTION(char*, SDL_GetPrefPath, (const char* org, const char* app), (org, app))
ZW_SDL_FUNCTION(void, SDL_Delay, (Uint32 ms), (ms))
ZW_SDL_FUNCTION(void, SDL_TLSCleanup, (void), ())
ZW_SDL_FUNCTION(Uint64, SDL_GetPerformanceCounter, (void), ())
ZW_SDL_FUNCTION(Uint64, SDL_GetPerformanceFrequency, (void), ())
ZW_SDL_FUNCTION(const char*, SDL_GetCurrentVideoDriver, (void), ())
ZW_SDL_FUNCTION(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                (title, x, y, w, h, flags))
ZW_SDL_FUNCTION(void, SDL_DestroyWindow, (SDL_Window * window), (window))
ZW_SDL_FUNCTION(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
ZW_SDL_FUNCTION(int, SDL_GetWindowDisplayMode, (SDL_Window * window, SDL_DisplayMode* mode), (window, mode))
ZW_SDL_FUNCTION(int, SDL_GL_LoadLibrary, (const char* path), (path))
ZW_SDL_FUNCTION(int, SDL_GL_SetAttribute, (SDL_GLattr attribute, int value), (attribute, value))
ZW_SDL_FUNCTION(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
ZW_SDL_FUNCTION(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
ZW_SDL_FUNCTION(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
ZW_SDL_FUNCTION(int, SDL_GL_SetSwapInterval, (int interval), (interval))
ZW_SDL_FUNCTION(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
ZW_SDL_FUNCTION(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
ZW_SDL_FUNCTION(int, SDL_PollEvent, (SDL_Event * event), (event))
ZW_SDL_FUNCTION(void, SDL_StartTextInput, (void), ())
ZW_SDL_FUNCTION(void, SDL_StopTextInput, (void), ())
ZW_SDL_FUNCTION(SDL_AudioDeviceID, SDL_OpenAudioDevice,
                (const char* device, int capture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                 int allowedChanges),
                (device, capture, desired, obtained, allowedChanges))
ZW_SDL_FUNCTION(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause), (device, pause))
ZW_SDL_FUNCTION(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device))
#endif
