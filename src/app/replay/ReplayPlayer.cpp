/*
 * Replays a recorded run frame by frame: Step gives the clock step, FeedFrame passes the events to
 * InputTape, and CheckState compares state hashes. FeedFrame and CheckState look up the frame set
 * by BeginFrame, so that call must come first in each frame.
 */
#include "app/replay/ReplayPlayer.h"

#include <utility>

namespace {
constexpr size_t DIFF_LINES = 12;
} // namespace

ReplayPlayer::ReplayPlayer(ReplayFormat::Replay replay) : _replay(std::move(replay)) {}

double ReplayPlayer::Step(int frame) const {
    auto it = _replay.frames.find(frame);
    if (it == _replay.frames.end() || it->second.dt == 0.0) return ReplayFormat::STANDARD_STEP;
    return it->second.dt;
}

void ReplayPlayer::FeedFrame(int) {
    auto it = _replay.frames.find(_frame);
    if (it == _replay.frames.end()) return;
    for (const TapeEvent& e : it->second.events)
        InputTape::Play(e);
}

bool ReplayPlayer::CheckState(const Scene& scene) {
    auto it = _replay.frames.find(_frame);
    if (it == _replay.frames.end() || !it->second.state) return true;
    const GameState now = GameState::Capture(scene);
    if (now.Hash() == it->second.state->Hash()) {
        ++_checksPassed;
        return true;
    }
    _mismatchFrame = _frame;
    _mismatch = GameState::Diff(*it->second.state, now, DIFF_LINES);
    return false;
}

int ReplayPlayer::FramesToPlay() const {
    if (_replay.endFrame >= 0) return _replay.endFrame;
    // Frame numbers start at 0: a last line for frame 120 means 121 frames.
    return _replay.frames.empty() ? 0 : _replay.frames.rbegin()->first + 1;
}
