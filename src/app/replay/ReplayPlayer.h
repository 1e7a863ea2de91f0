#pragma once
// Plays a replay's device input into the frames it came in and checks the game's state against the
// recorded one every 60th frame; the first state that differs stops the run with a diff of its fields.
#include "app/replay/ReplayFormat.h"
#include "platform/InputTape.h"

#include <string>
#include <vector>

class Scene;

class ReplayPlayer : public InputTape::Source {
public:
    explicit ReplayPlayer(ReplayFormat::Replay replay);

    const ReplayFormat::Replay& Replay() const { return _replay; }
    // The clock step the recorded run took in that frame.
    double Step(int frame) const;
    void BeginFrame(int frame) { _frame = frame; }
    void FeedFrame(int frame) override;
    // Compares the state at a checked frame; false at the first mismatch (see Mismatch()).
    bool CheckState(const Scene& scene);
    // The frames to play: the recorded run's, or up to its last line when it ended by a crash.
    int FramesToPlay() const;

    int ChecksPassed() const { return _checksPassed; }
    int MismatchFrame() const { return _mismatchFrame; }
    const std::vector<std::string>& Mismatch() const { return _mismatch; }

private:
    ReplayFormat::Replay _replay;
    int _frame = 0;
    int _checksPassed = 0;
    int _mismatchFrame = -1;
    std::vector<std::string> _mismatch;
};
