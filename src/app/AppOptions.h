#pragma once
// The game binary's command line.
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    bool steppedClock = false; // a window on the headless clock: 1/60 s a frame, however long it takes
    int frames = -1;           // stop after this many frames (-1: run until closed)
    int seed = -1;             // the random generator's seed (-1: fixed on the stepped clock, else the time)
    bool autoplay = false;
    bool saveChores = false;   // with autoplay: also switch settings and unlock skins (the crash drill)
    int level = -1;            // start at this level (-1: the saved one)
    int levels = -1;           // with autoplay: how many levels to play
    bool visitScreens = false; // with autoplay: visit the shop and the settings first
    bool noviceBot = false;    // with autoplay: the first-time player instead of the expert
    bool levelInput = false;   // development builds: show the start screen's test-level field
    bool survival = false;
    std::string report;       // JSON figures of the run
    std::string screenshot;   // PNG of the last frame
    std::string audioCapture; // WAV of everything the mixer outputs (instead of the speakers)
    std::string dataDir;
    std::string contentDir;
    bool checkContent = false;
    bool sandbox = false;
    bool uiSample = false;
    bool gallery = false;
    bool showFps = false;
    bool adTestOverlay = false;
    std::string playSound;
    std::string record; // write a replay of the run here
    std::string replay; // play this replay back, checking the game's state as it goes
    int width = 540;
    int height = 960;
    std::vector<std::string> errors; // flags that did not parse

    // Parses argv; unknown or malformed flags land in errors.
    static AppOptions Parse(int argc, char** argv);
    static const char* Usage();
};
