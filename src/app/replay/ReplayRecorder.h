#pragma once
// Writes a replay as the run goes: the header after the first frame (when the screen's size is known), a line for each frame with a clock step of its
// own or device input, the game's state every 60th frame. Flushed with every state line, so a crash or a
// killed process leaves a replay of all but the last second.
#include "app/replay/ReplayFormat.h"
#include "platform/InputTape.h"

#include <cstdio>
#include <string>
#include <vector>

class Scene;

class ReplayRecorder : public InputTape::Listener {
public:
    // False from Ok() when the file could not be made (one line logged); the game plays on unrecorded.
    ReplayRecorder(const std::string& path, const ReplayHeader& header);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    bool Ok() const { return _file != nullptr; }
    void BeginFrame(int frame, double dt);
    void OnTapeEvent(int frame, const TapeEvent& event) override;
    // The frame's line; every 60th frame with the state of the scene.
    void EndFrame(const Scene& scene);
    // The end line: a replay that has it played to its end.
    void Finish();
    // The state written last (tests compare it).
    uint64_t LastHash() const { return _lastHash; }

private:
    void WriteFrame(bool withState, const Scene& scene);
    void WriteHeader();

    std::string _path;
    ReplayHeader _header;
    bool _wroteHeader = false;
    std::FILE* _file = nullptr;
    int _frame = 0;
    double _dt = 0.0;
    std::vector<TapeEvent> _events;
    uint64_t _lastHash = 0;
    bool _finished = false;
};
