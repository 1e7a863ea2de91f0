#pragma once
// The recipes of the game's sounds and music, by clip name, each with the role that sets its loudness.
#include "Track.h"
#include "services/SoundRole.h"

#include <string>
#include <vector>

struct SoundRecipe {
    std::string name; // the clip's name: the file is NAME.wav
    SoundRole role;
    Track (*build)();
};

class SoundBook {
public:
    static const std::vector<SoundRecipe>& All();
};
