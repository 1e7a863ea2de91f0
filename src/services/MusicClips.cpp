/*
 * Maps a music clip to the name its authored entry carries.
 */
#include "services/MusicClips.h"

const char* MusicClipsName(MusicClips clip) {
    return clip == MusicClips::SpearkerUnit ? "SpearkerUnit" : "";
}
