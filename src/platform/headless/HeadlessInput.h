#pragma once
// Input with no device: only injected events (tests, the autoplay) reach the game.
#include "platform/input/InputSystem.h"

class HeadlessInput : public InputSystem {};
