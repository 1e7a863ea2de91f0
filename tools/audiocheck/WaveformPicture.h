#pragma once
// A PNG of a stretch of samples: for each column the lowest and highest sample, with lines at -1 dBFS and
// full scale, so a clipped or limited stretch shows at a glance.
#include "platform/AudioClip.h"

#include <string>

class WaveformPicture {
public:
    static bool Write(const AudioClip& clip, double fromSeconds, double toSeconds, const std::string& path);
};
