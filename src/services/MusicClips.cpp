/*
 * Gives each music loop the exact name that FindMusicClip compares with the authored entries.
 */
#include "services/MusicClips.h"

const char* MusicClipsName(MusicClips clip) {
    switch (clip) {
    case MusicClips::SpearkerUnit:
        return "SpearkerUnit";
    case MusicClips::Background:
        return "Background";
    }
    return "";
}
