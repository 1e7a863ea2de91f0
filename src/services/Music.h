#pragma once
// An authored music loop: the MusicClips member's name and its clip.
#include "platform/AudioClip.h"

#include <memory>
#include <string>

struct Music {
    std::string musicName;
    std::shared_ptr<AudioClip> clip;
};
