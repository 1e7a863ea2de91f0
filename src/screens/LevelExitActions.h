#pragma once
// What the play and lose panels' level buttons do; both panels offer the same two ways out of a level.

namespace LevelExitActions {
// Restarts the level from the start screen, closing the calling panel, and asks for an interstitial.
void RetryToStart(void (*closePanel)());
// Asks for a rewarded video; only when it is earned, skips to the next level and opens the start screen.
void SkipForReward(void (*closePanel)());
} // namespace LevelExitActions
