#pragma once
// A replay file: JSON lines. The first line is the header (what the run started from); then one line for
// each frame that has something to say (its clock step when it is not 1/60 s, the device's input events,
// every 60th frame the game's state); the last line says where the run ended.
#include "app/replay/GameState.h"
#include "platform/InputTape.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ReplayHeader {
    static constexpr int FORMAT = 1;
    std::string build;     // the game's version
    std::string toolchain; // the compiler and standard library that built it (replays match across them)
    std::string content;   // hash of every authored file
    uint32_t seed = 0;
    int width = 0, height = 0;                // the drawable, in pixels
    int64_t utcStartMs = 0;                   // the wall clock at the start (ads and offers count from it)
    bool offline = false;                     // the network as the run found it
    std::map<std::string, int> flags;         // the flags that change play (autoplay, level, survival, ...)
    std::map<std::string, std::string> files; // the data folder's files at the start, by name
};

struct ReplayFrame {
    double dt = 0.0; // 0: the standard step
    std::vector<TapeEvent> events;
    std::optional<GameState> state;
};

namespace ReplayFormat {
constexpr int STATE_EVERY = 60; // frames between two state checks
constexpr double STANDARD_STEP = 1.0 / 60.0;
// A replay is read like any file from outside: at most Files::MAX_READ_BYTES (an hour of hand play is a few
// MiB).

std::string BuildId();
std::string Toolchain();
// Every authored file under the folder, by path and bytes.
std::string ContentHash(const std::string& contentFolder);

std::string HeaderLine(const ReplayHeader& header);
std::string FrameLine(int frame, const ReplayFrame& frame_);
std::string EndLine(int frames);

struct Replay {
    ReplayHeader header;
    std::map<int, ReplayFrame> frames;
    int endFrame = -1; // -1: the file stops without its end line (a crash): play what is there
};
// None (with the reason in problem) when the file is missing, too large or no replay.
std::optional<Replay> Read(const std::string& path, std::string& problem);
} // namespace ReplayFormat
