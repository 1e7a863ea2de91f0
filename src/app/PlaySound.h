#pragma once
// --play-sound NAME: plays content/sounds/NAME.wav on the audio device and exits when it has ended.
#include "app/AppOptions.h"

int RunPlaySound(const AppOptions& options);
