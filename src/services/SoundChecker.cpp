#include "services/SoundChecker.h"

#include "game/EnumValues.h"
#include "level/ContentChecker.h"
#include "platform/AudioClip.h"
#include "platform/DataFolder.h"
#include "platform/JsonText.h"
#include "services/AudioController.h"
#include "services/SoundClips.h"

#include <set>
#include <string>

namespace {
const char* CLIP_LIST = AudioController::CLIP_LIST_FILE;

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
        if (name == entry.end() || !name->is_string())
            checker.Error(CLIP_LIST, field + "." + nameField, "must be a name");
        else
            names.insert(name->get<std::string>());
        auto clip = entry.find("clip");
        if (clip == entry.end() || !clip->is_string()) {
            checker.Error(CLIP_LIST, field + ".clip", "must be a file name");
            continue;
        }
        const std::string relative = "sounds/" + clip->get<std::string>();
        if (!ContentFolder::StaysInside(clip->get<std::string>()) || !checker.FileExists(relative))
            checker.Error(CLIP_LIST, field + ".clip", "\"" + clip->get<std::string>() + "\" is no file in content/sounds");
        else if (!AudioClip::Load(checker.Path(relative)))
            checker.Error(relative, "(file)", "is no readable WAV or OGG clip");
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
    std::set<std::string> sounds = CheckList(checker, *doc, "sounds", "soundName");
    CheckList(checker, *doc, "musics", "musicName");
    for (SoundClips clip : EnumValues<SoundClips>::values)
        if (!sounds.count(SoundClipsName(clip)))
            checker.Error(CLIP_LIST, "sounds", std::string("has no entry for the sound ") + SoundClipsName(clip));
}
