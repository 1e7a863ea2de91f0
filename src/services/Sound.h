#pragma once
// An authored sound: the SoundClips member's name and its clip.
#include "platform/AudioClip.h"

#include <memory>
#include <string>

struct Sound {
    std::string soundName;
    std::shared_ptr<AudioClip> clip;
};
