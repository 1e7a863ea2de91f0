#pragma once
// Recording and playing back a run (--record FILE, --replay FILE). The game sees one session at most:
// it asks for each frame's clock step, and calls in before and after every frame.
#include "app/AppOptions.h"
#include "platform/Time.h"

#include <memory>
#include <string>

class ReplayPlayer;
class ReplayRecorder;
class Scene;

class ReplaySession {
public:
    // The session the flags ask for (none when they ask for none). A --replay run takes its data folder,
    // seed, window size and play flags from the file, so `options` changes; false (one line said) when the
    // replay cannot be played.
    static bool Create(AppOptions& options, std::unique_ptr<ReplaySession>& session);
    // A development build's hand play in a window keeps its last session in the data folder, so a crash
    // or a stuck screen can be replayed after the fact; none for the other runs.
    static std::unique_ptr<ReplaySession> KeepLastSession(const AppOptions& options);
    static constexpr const char* LAST_SESSION_FILE = "last-session.replay";
    ~ReplaySession();

    // Once the folders are chosen and before anything is saved: reads what the run starts from, pins the
    // wall clock and the network, and starts the recorder or the player. May set options.seed.
    void Start(AppOptions& options);
    // Every replayed or recorded run runs on a stepped clock; this is its step for the frame.
    double Step(int frame);
    void BeginFrame(int frame);
    // False once the run must stop: a replayed state differs from the recorded one, or the replay ended.
    bool EndFrame(const Scene& scene);
    // Ends the session; the process's exit code (0, or 3 for a replay whose state differed).
    int Finish();

private:
    ReplaySession() = default;
    void StartRecording(AppOptions& options);
    void StartPlayback();
    void SayIfTheScreenDiffers() const;

    std::string _recordPath;
    std::unique_ptr<ReplayRecorder> _recorder;
    std::unique_ptr<ReplayPlayer> _player;
    std::string _replayPath;
    std::string _madeDataFolder; // the fresh folder a replay plays in, removed at the end
    bool _realTime = false;      // a recorded window on the real clock: its steps are measured
    bool _rerecord = false;      // --replay with --record: play on after a mismatch and write anew
    bool _lastSession = false;   // records to the data folder's last-session file
    RealClock _realClock;
    double _lastReal = 0.0;
    double _step = 0.0;
    int _frame = 0;
    int _firstChange = -1;
};
