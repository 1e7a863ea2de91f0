/*
 * Records a run frame by frame into a replay file. BeginFrame clears the events and notes the
 * clock step, OnTapeEvent collects input, and EndFrame writes a line if the frame has something to
 * say, so events must arrive between those two calls. Finish writes the end line and closes the
 * file, and the destructor calls it too.
 */
#include "app/replay/ReplayRecorder.h"

#include "platform/Log.h"
#include "platform/Screen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr size_t EVENTS_RESERVE = 64;

// A new regular file, never through a link someone left at its name.
std::FILE* Create(const std::string& path) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "w");
    // fdopen takes over the descriptor only when it succeeds.
    if (!file) ::close(fd);
    return file;
}
} // namespace

ReplayRecorder::ReplayRecorder(const std::string& path, const ReplayHeader& header)
    : _path(path), _header(header) {
    _events.reserve(EVENTS_RESERVE);
    _file = Create(path);
    if (!_file) Log::Info("Replay: could not create " + path + "; this run is not recorded");
}

void ReplayRecorder::WriteHeader() {
    // The screen is the one the first frame drew on (a page or a phone decides it, not the flags).
    _header.width = Screen::Width();
    _header.height = Screen::Height();
    const std::string line = ReplayFormat::HeaderLine(_header);
    std::fwrite(line.data(), 1, line.size(), _file);
    std::fflush(_file);
    _header.files.clear();
    _wroteHeader = true;
}

ReplayRecorder::~ReplayRecorder() {
    Finish();
}

void ReplayRecorder::BeginFrame(int frame, double dt) {
    _frame = frame;
    // The comparison is exact, so a step that differs from 1/60 s by one bit is still written.
    _dt = dt == ReplayFormat::STANDARD_STEP ? 0.0 : dt;
    _events.clear();
}

void ReplayRecorder::OnTapeEvent(int, const TapeEvent& event) {
    _events.push_back(event);
}

void ReplayRecorder::EndFrame(const Scene& scene) {
    if (!_file) return;
    if (!_wroteHeader) WriteHeader();
    const bool withState = _frame % ReplayFormat::STATE_EVERY == 0;
    if (withState || _dt != 0.0 || !_events.empty()) WriteFrame(withState, scene);
}

void ReplayRecorder::WriteFrame(bool withState, const Scene& scene) {
    ReplayFrame frame;
    frame.dt = _dt;
    frame.events.swap(_events);
    if (withState) {
        frame.state = GameState::Capture(scene);
        _lastHash = frame.state->Hash();
    }
    const std::string line = ReplayFormat::FrameLine(_frame, frame);
    std::fwrite(line.data(), 1, line.size(), _file);
    if (withState) std::fflush(_file);
    // Swapping the vector back keeps its memory for the next frame.
    _events.swap(frame.events);
    _events.clear();
}

void ReplayRecorder::Finish() {
    if (!_file || _finished) return;
    _finished = true;
    if (!_wroteHeader) WriteHeader();
    // The end line holds a count: after frame 299 it says 300.
    const std::string line = ReplayFormat::EndLine(_frame + 1);
    std::fwrite(line.data(), 1, line.size(), _file);
    if (std::fclose(_file) != 0) Log::Info("Replay: could not finish " + _path);
    // fclose gives up the stream even when it fails, so the pointer must go.
    _file = nullptr;
}
