/*
 * Checks the authored sound list and the clips it names, and reports each problem to the
 * ContentChecker instead of returning a result. CheckAll reads the JSON once, sends both of its
 * lists through CheckList, then holds the names from the sound list against the members of
 * SoundClips. CheckList walks the entries and hands a clip that loads and has a known role to
 * MeasureClip. After a problem the check goes on wherever the next step still makes sense, so one
 * run can report several faults of one entry.
 */
#include "services/SoundChecker.h"

#include "game/ContentChecker.h"
#include "game/EnumValues.h"
#include "platform/AudioClip.h"
#include "platform/DataFolder.h"
#include "platform/JsonText.h"
#include "platform/audio/Loudness.h"
#include "services/AudioController.h"
#include "services/SoundClips.h"
#include "services/SoundRole.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace {
const char* CLIP_LIST = AudioController::CLIP_LIST_FILE;

// Formats one number for a message. The format must take exactly one double; snprintf cuts longer
// text at 31 characters.
std::string Figure(const char* format, float value) {
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

// What a listener hears of the clip: no offset eating the headroom, no peak past -1 dBFS, and as loud as
// its role asks.
void MeasureClip(ContentChecker& checker, const std::string& file, const AudioClip& clip, SoundRole role,
                 int silenced) {
    if (silenced > 0)
        checker.Error(file, "(samples)",
                      "holds " + std::to_string(silenced) + " samples that are not numbers");
    const LoudnessFigures f = Loudness::Measure(clip.Samples(), clip.Frequency());
    // The limits in these messages are written out by hand, so they must change together with the
    // constants in SoundRoleRules. An offset of 0.008 is reported as 0.80 %.
    if (std::fabs(f.dcOffset) > SoundRoleRules::MAX_DC_OFFSET)
        checker.Error(file, "(samples)",
                      "DC offset " + Figure("%.2f", 100.0f * f.dcOffset) +
                          " % of full scale (at most 0.5 %)");
    // The peak is compared as a linear sample value and turned into decibels only for the message:
    // 0.95 is above 0.891 and reads as about -0.45 dBFS.
    if (f.peak > SoundRoleRules::PEAK_CEILING)
        checker.Error(file, "(samples)",
                      "peak " + Figure("%.2f", Loudness::ToDecibels(f.peak)) + " dBFS is above -1 dBFS");
    const float target = SoundRoleTargetLufs(role);
    // Too quiet counts as much as too loud. A press has the target -16 LUFS, so -17.5 to -14.5
    // passes and -14.0 is reported.
    if (std::fabs(f.loudest - target) > SoundRoleRules::TOLERANCE_DB)
        checker.Error(file, "(samples)",
                      "loudness " + Figure("%.1f", f.loudest) + " LUFS is more than 1.5 dB from the " +
                          SoundRoleName(role) + " target " + Figure("%.0f", target) + " LUFS");
}

std::optional<SoundRole> CheckRole(ContentChecker& checker, const nlohmann::json& entry,
                                   const std::string& field) {
    auto role = entry.find("role");
    // A missing role, one that is no string and an unknown name all end as nullopt and share one
    // message. The type is tested first because get throws on a value of another type.
    std::optional<SoundRole> parsed =
        role != entry.end() && role->is_string() ? SoundRoleNamed(role->get<std::string>()) : std::nullopt;
    if (!parsed)
        checker.Error(CLIP_LIST, field + ".role", "must be press, ambient, stinger, music or background");
    return parsed;
}

// Checks one list of sounds.json; the names it holds.
std::set<std::string> CheckList(ContentChecker& checker, const nlohmann::json& doc, const char* list,
                                const char* nameField) {
    std::set<std::string> names;
    auto it = doc.find(list);
    if (it == doc.end() || !it->is_array()) {
        checker.Error(CLIP_LIST, list, "must be a list");
        return names;
    }
    std::string problem;
    const size_t count = JsonText::Capped(it->size(), AudioController::MAX_CLIPS, &problem);
    if (!problem.empty()) checker.Error(CLIP_LIST, list, problem);
    for (size_t i = 0; i < count; ++i) {
        const nlohmann::json& entry = (*it)[i];
        const std::string field = std::string(list) + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            checker.Error(CLIP_LIST, field, "must be an object");
            continue;
        }
        auto name = entry.find(nameField);
        // A bad name does not end the entry: its clip is still checked. A good name is kept even
        // when the clip fails below, so CheckAll does not also report that sound as missing.
        if (name == entry.end() || !name->is_string())
            checker.Error(CLIP_LIST, field + "." + nameField, "must be a name");
        else
            names.insert(name->get<std::string>());
        auto clip = entry.find("clip");
        if (clip == entry.end() || !clip->is_string()) {
            checker.Error(CLIP_LIST, field + ".clip", "must be a file name");
            continue;
        }
        const std::optional<SoundRole> role = CheckRole(checker, entry, field);
        const std::string relative = "sounds/" + clip->get<std::string>();
        // StaysInside is asked first, so a name it refuses is never looked up on disk.
        if (!ContentFolder::StaysInside(clip->get<std::string>()) || !checker.FileExists(relative)) {
            checker.Error(CLIP_LIST, field + ".clip",
                          "\"" + clip->get<std::string>() + "\" is no file in content/sounds");
            continue;
        }
        int silenced = 0;
        std::shared_ptr<AudioClip> loaded = AudioClip::Load(checker.Path(relative), &silenced);
        // A clip with an invalid role is still decoded, but without a target it is not measured;
        // CheckRole has already reported the role.
        if (!loaded)
            checker.Error(relative, "(file)", "is no readable WAV or OGG clip");
        else if (role)
            MeasureClip(checker, relative, *loaded, *role, silenced);
    }
    return names;
}
} // namespace

void SoundChecker::CheckAll(ContentChecker& checker) {
    auto doc = checker.ReadJson(CLIP_LIST);
    if (!doc) return;
    if (!doc->is_object()) {
        checker.Error(CLIP_LIST, "(file)", "must be a JSON object");
        return;
    }
    // The names matter only for this list, which must cover an enum; those of the music list are
    // dropped.
    std::set<std::string> sounds = CheckList(checker, *doc, "sounds", "soundName");
    CheckList(checker, *doc, "musics", "musicName");
    for (SoundClips clip : EnumValues<SoundClips>::values)
        if (!sounds.count(SoundClipsName(clip)))
            checker.Error(CLIP_LIST, "sounds",
                          std::string("has no entry for the sound ") + SoundClipsName(clip));
}
