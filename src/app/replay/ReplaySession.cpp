/*
 * Records a run, plays one back, or does both at once, by putting a recorder and a player between
 * the game loop and InputTape. Create or KeepLastSession settles the mode, and Start then pins the
 * clock and the network and connects the tape. In each frame Step has to come before BeginFrame,
 * because the step it stores is the one the recorder is given. EndFrame compares the played state
 * with the file, and Finish turns the first difference into the exit code.
 */
#include "app/replay/ReplaySession.h"

#include "BuildSettings.h"

#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "platform/Analytics.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/InputTape.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/UtcTime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
// Files that are no part of what a run starts from.
bool SkippedFile(const std::string& name) {
    auto endsWith = [&](const char* tail) {
        // The size test comes first because the subtraction is unsigned and would wrap for a name
        // shorter than the tail. For "a.tmp" and ".tmp", 5 - 4 compares from position 1.
        const std::string t = tail;
        return name.size() >= t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
    };
    return endsWith(".replay") || endsWith(".tmp") || name.find(".corrupt") != std::string::npos;
}

// Looks at the folder's top level only and keys each file by its plain name. A folder that cannot
// be opened gives an empty map, and a file that cannot be read is left out.
std::map<std::string, std::string> SavedFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (SkippedFile(name) || !it->is_regular_file(error)) continue;
        if (auto bytes = Files::ReadText(it->path().string())) files[name] = *bytes;
    }
    return files;
}

// The flags that change what is played; the rest (headless, report, screenshot, folders) are the
// replaying run's own.
std::map<std::string, int> PlayFlags(const AppOptions& o) {
    // Bools are stored as 0 or 1. The names are the keys ApplyPlayFlags looks up, so a flag added
    // or renamed here needs the same change there.
    return {{"autoplay", o.autoplay},
            {"level", o.level},
            {"levels", o.levels},
            {"survival", o.survival},
            {"visitScreens", o.visitScreens},
            {"saveChores", o.saveChores},
            {"adTestOverlay", o.adTestOverlay},
            {"levelInput", o.levelInput},
            {"showFps", o.showFps}};
}

// Overwrites all of these options, so play flags from the replaying command line do not survive. A
// flag missing from the file becomes off, or -1 for level and levels.
void ApplyPlayFlags(const std::map<std::string, int>& flags, AppOptions& o) {
    auto get = [&](const char* name, int fallback) {
        auto it = flags.find(name);
        return it == flags.end() ? fallback : it->second;
    };
    o.autoplay = get("autoplay", 0) != 0;
    o.level = get("level", -1);
    o.levels = get("levels", -1);
    o.survival = get("survival", 0) != 0;
    o.visitScreens = get("visitScreens", 0) != 0;
    o.saveChores = get("saveChores", 0) != 0;
    o.adTestOverlay = get("adTestOverlay", 0) != 0;
    o.levelInput = get("levelInput", 0) != 0;
    o.showFps = get("showFps", 0) != 0;
}

std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zapwell-replay-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so on success pattern holds the path of the
    // folder it created.
    return ::mkdtemp(pattern.data()) ? pattern : "";
}

void Say(const std::string& line) {
    Log::Info("Replay: " + line);
}
} // namespace

bool ReplaySession::Create(AppOptions& options, std::unique_ptr<ReplaySession>& session) {
    if (options.record.empty() && options.replay.empty()) return true;
    session.reset(new ReplaySession());
    session->_recordPath = options.record;
    session->_replayPath = options.replay;
    // With both paths given, the code below prepares the player as for a plain replay, and the
    // recorder is added later in Start.
    session->_rerecord = !options.record.empty() && !options.replay.empty();
    if (options.replay.empty()) {
        session->_realTime = !options.headless && !options.steppedClock;
        return true;
    }
    std::string problem;
    auto replay = ReplayFormat::Read(options.replay, problem);
    if (!replay) {
        Say(options.replay + " " + problem);
        session.reset();
        return false;
    }
    const ReplayHeader& h = replay->header;
    // Another build is only reported; the state checks decide whether the run still matches.
    if (h.build != ReplayFormat::BuildId())
        Say("made with " + h.build + "; this is " + ReplayFormat::BuildId());
    // Only a folder made here is noted in _madeDataFolder, so the destructor never removes one the
    // caller chose.
    if (options.dataDir.empty()) {
        session->_madeDataFolder = MakeFolder();
        options.dataDir = session->_madeDataFolder;
    }
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    // SavedFiles stores plain file names, so a name with a slash in it is not written.
    for (const auto& [name, bytes] : h.files)
        if (ContentFolder::StaysInside(name) && name.find('/') == std::string::npos)
            Files::WriteAtomic(options.dataDir + "/" + name, bytes);
    ApplyPlayFlags(h.flags, options);
    options.seed = static_cast<int>(h.seed);
    options.width = h.width;
    options.height = h.height;
    if (!options.headless) options.steppedClock = true;
    // h refers to the header inside replay, so every use of it has to come before this move.
    session->_player = std::make_unique<ReplayPlayer>(std::move(*replay));
    options.frames = session->_player->FramesToPlay();
    return true;
}

std::unique_ptr<ReplaySession> ReplaySession::KeepLastSession(const AppOptions& options) {
    // A run that records or replays by request already has its session from Create. The record
    // path stays empty here until Start can ask DataFolder for it.
    if (!ZW_DEVELOPMENT || options.headless || options.steppedClock || !options.record.empty() ||
        !options.replay.empty())
        return nullptr;
    std::unique_ptr<ReplaySession> session(new ReplaySession());
    session->_lastSession = true;
    session->_realTime = true;
    return session;
}

ReplaySession::~ReplaySession() {
    // InputTape holds plain pointers to the recorder and the player. Members are destroyed after
    // this body, so both pointers are dropped here while their targets still exist.
    InputTape::SetListener(nullptr);
    InputTape::SetSource(nullptr);
    if (!_madeDataFolder.empty()) {
        std::error_code error;
        std::filesystem::remove_all(_madeDataFolder, error);
    }
}

// Playback starts before recording because StartRecording copies the header from the player when
// there is one. The real clock is read last, so the first measured step leaves out the time spent
// starting.
void ReplaySession::Start(AppOptions& options) {
    if (_lastSession) _recordPath = DataFolder::File(LAST_SESSION_FILE);
    Analytics::Get().RunCallbacksInFrameOrder();
    if (_player) StartPlayback();
    if (!_recordPath.empty()) StartRecording(options);
    _lastReal = _realClock.Seconds();
}

void ReplaySession::StartPlayback() {
    const ReplayHeader& h = _player->Replay().header;
    const std::string content = ReplayFormat::ContentHash(ContentFolder::Path());
    if (h.content != content) Say("made with other content (" + h.content + "; this is " + content + ")");
    UtcTime::SetOverride(h.utcStartMs);
    Network::SetOverride(h.offline ? NetworkReachability::NotReachable
                                   : NetworkReachability::ReachableViaLocalAreaNetwork);
    InputTape::SetSource(_player.get());
}

void ReplaySession::StartRecording(AppOptions& options) {
    ReplayHeader h;
    // A new recording of a replay keeps the old files, flags, seed and start time, and
    // StartPlayback has already pinned the clock and network from them. Only build, toolchain and
    // content are replaced below.
    if (_player) {
        h = _player->Replay().header;
    } else {
        h.files = SavedFiles(DataFolder::Path());
        h.flags = PlayFlags(options);
        // A negative seed means none was chosen. On the real clock one is drawn from the time,
        // masked to 31 bits so that it stays non-negative as an int, and put in options so the run
        // uses the seed that is recorded. Other runs write 1.
        if (options.seed < 0 && _realTime)
            options.seed =
                static_cast<int>(std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff);
        h.seed = options.seed < 0 ? 1u : static_cast<uint32_t>(options.seed);
        h.utcStartMs = UtcTime::NowMs();
        h.offline = Network::InternetReachability() == NetworkReachability::NotReachable;
        // The run is pinned to the very values just stored, so recording and replay start from the
        // same time and network state.
        UtcTime::SetOverride(h.utcStartMs);
        Network::SetOverride(h.offline ? NetworkReachability::NotReachable
                                       : NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    h.build = ReplayFormat::BuildId();
    h.toolchain = ReplayFormat::Toolchain();
    h.content = ReplayFormat::ContentHash(ContentFolder::Path());
    _recorder = std::make_unique<ReplayRecorder>(_recordPath, h);
    if (_recorder->Ok()) InputTape::SetListener(_recorder.get());
}

double ReplaySession::Step(int frame) {
    // The recorded step wins even while recording anew. On the real clock, 2.000 then 2.016 gives
    // 0.016, and a clock that has not advanced gives STANDARD_STEP instead of zero.
    if (_player) {
        _step = _player->Step(frame);
    } else if (_realTime) {
        const double now = _realClock.Seconds();
        _step = now > _lastReal ? now - _lastReal : ReplayFormat::STANDARD_STEP;
        _lastReal = now;
    } else {
        _step = ReplayFormat::STANDARD_STEP;
    }
    return _step;
}

void ReplaySession::BeginFrame(int frame) {
    _frame = frame;
    if (_player) _player->BeginFrame(frame);
    if (_recorder) _recorder->BeginFrame(frame, _step);
}

bool ReplaySession::EndFrame(const Scene& scene) {
    // The recorder closes the frame before any return below, so a frame whose state differs is
    // still recorded.
    if (_recorder) _recorder->EndFrame(scene);
    if (_player && _frame == 0) SayIfTheScreenDiffers();
    if (!_player || _player->CheckState(scene)) return true;
    // Only the first difference is described; when recording anew, later frames may differ too and
    // would repeat the message.
    if (_firstChange < 0) {
        _firstChange = _player->MismatchFrame();
        Say("the state differs at frame " + std::to_string(_firstChange) + ":");
        for (const std::string& line : _player->Mismatch())
            Say("  " + line);
    }
    // Recording anew after a change of rules plays the input to its end.
    return _rerecord;
}

void ReplaySession::SayIfTheScreenDiffers() const {
    const ReplayHeader& h = _player->Replay().header;
    if (Screen::Width() == h.width && Screen::Height() == h.height) return;
    Say("made on a " + std::to_string(h.width) + " x " + std::to_string(h.height) + " screen, played on " +
        std::to_string(Screen::Width()) + " x " + std::to_string(Screen::Height()) +
        ": its taps land elsewhere and the view is another");
}

int ReplaySession::Finish() {
    if (_recorder) _recorder->Finish();
    if (!_player) return 0;
    // A difference ends a plain replay with 3, but is an expected result when recording anew and
    // gives 0.
    if (_firstChange >= 0) {
        if (_rerecord) Say(_replayPath + " changed from frame " + std::to_string(_firstChange));
        return _rerecord ? 0 : 3;
    }
    // Frames count from 0, so a last frame of 599 is reported as 600 frames.
    Say(_replayPath + ": " + std::to_string(_frame + 1) + " frames, " +
        std::to_string(_player->ChecksPassed()) + " state checks, every one the same");
    return 0;
}
