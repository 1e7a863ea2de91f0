#pragma once
// The recipes of the game's sounds and music, by clip name.
#include "Track.h"

#include <string>
#include <vector>

struct SoundRecipe {
    std::string name; // the clip's name: the file is NAME.wav
    Track (*build)();
};

class SoundBook {
public:
    static const std::vector<SoundRecipe>& All();
};
