#pragma once
// What the binary runs: the game, or a showcase scene or check chosen by a flag.
#include "app/AppOptions.h"

// Picks the mode from the flags and runs it; returns the process exit code.
int RunMode(const AppOptions& options);
