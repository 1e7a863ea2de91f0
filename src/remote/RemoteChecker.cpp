#include "remote/RemoteChecker.h"

#include "level/ContentChecker.h"
#include "remote/GiftBoxBehavior.h"
#include "remote/RemoteBuilder.h"
#include "remote/RemoteEffects.h"
#include "remote/RemoteSkins.h"
#include "remote/TutorialBuilder.h"

#include <algorithm>
#include <regex>
#include <set>
#include <string>

namespace {
const char* SHOP = "data/ShopSO.json";
const char* SKILLS = "data/SkillSO.json";
const char* USER = "data/UserSO.json";

bool IsColour(const nlohmann::json& value) {
    static const std::regex HEX("#[0-9A-Fa-f]{6}");
    return value.is_string() && std::regex_match(value.get<std::string>(), HEX);
}

std::set<int> CheckSkins(ContentChecker& checker) {
    std::set<int> ids;
    auto shop = checker.ReadJson(SHOP);
    auto colours = checker.ReadJson(RemoteSkins::FILE);
    if (!shop || !colours) return ids;
    const nlohmann::json& list = (*shop)["listOfSkin"];
    if (!list.is_array()) {
        checker.Error(SHOP, "listOfSkin", "is not a list");
        return ids;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = "listOfSkin[" + std::to_string(i) + "]";
        if (list[i].value("idSkin", nlohmann::json()).is_number_integer())
            ids.insert(list[i]["idSkin"].get<int>());
        // The shop pictures every skin: spritegen paints the previews into the UI atlas.
        const nlohmann::json preview = list[i].value("imagePreview", nlohmann::json());
        if (!preview.is_string() || !checker.SpriteExists(preview.get<std::string>()))
            checker.Error(SHOP, field + ".imagePreview",
                          "names no sprite of ui/atlas.json (run spritegen to paint the skin previews)");
        const nlohmann::json texture = list[i].value("texture", nlohmann::json());
        if (!texture.is_string()) {
            checker.Error(SHOP, field + ".texture", "is missing");
            continue;
        }
        const std::string name = texture.get<std::string>();
        const nlohmann::json entry = colours->value(name, nlohmann::json());
        if (!entry.is_object() || !IsColour(entry.value("body", nlohmann::json())) ||
            !IsColour(entry.value("buttons", nlohmann::json())))
            checker.Error(SHOP, field + ".texture",
                          "\"" + name + "\" has no \"body\" and \"buttons\" colours (#RRGGBB) in " +
                              RemoteSkins::FILE);
    }
    return ids;
}

void CheckSavedSkin(ContentChecker& checker, const std::set<int>& skinIds) {
    auto user = checker.ReadJson(USER);
    if (!user) return;
    const nlohmann::json id = user->value("currentSkinId", nlohmann::json());
    if (id.is_number_integer() && !skinIds.count(id.get<int>()))
        checker.Error(USER, "currentSkinId", "names no skin of " + std::string(SHOP));
}

void CheckSkills(ContentChecker& checker) {
    auto skills = checker.ReadJson(SKILLS);
    if (!skills) return;
    const nlohmann::json& list = (*skills)["listOfSkill"];
    const std::vector<int> buttons = RemoteBuilder::SkillIds();
    if (!list.is_array() || list.size() != buttons.size()) {
        checker.Error(SKILLS, "listOfSkill",
                      "needs one skill per skill button of the remote (" + std::to_string(buttons.size()) +
                          ")");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json id = list[i].value("idSkill", nlohmann::json());
        if (!id.is_number_integer() || id.get<int>() != buttons[i])
            checker.Error(SKILLS, "listOfSkill[" + std::to_string(i) + "].idSkill",
                          "must be " + std::to_string(buttons[i]) + ", the id of the remote's skill button " +
                              std::to_string(i + 1));
    }
}

void CheckClips(ContentChecker& checker) {
    const std::vector<RemoteAnimation> clips = RemoteBuilder::ListOfAnimation();
    auto has = [&clips](RemoteAnimationName name) {
        return std::any_of(clips.begin(), clips.end(), [name](const RemoteAnimation& a) {
            return a.animationName == name && a.animationClip;
        });
    };
    if (!has(RemoteAnimationName::Idle)) checker.Error("remote", "Idle", "the remote has no rest clip");
    for (RemoteAnimationName name : RemoteBuilder::ButtonAnimations())
        if (!has(name))
            checker.Error("remote", std::to_string(static_cast<int>(name)), "a button's press has no clip");

    auto clip = RemoteEffects::GiftBoxClip();
    const auto& events = clip->Events();
    const bool closes = std::any_of(events.begin(), events.end(), [&clip](const AnimationEvent& e) {
        return e.name == GiftBoxBehavior::BOXED_EVENT && e.time < clip->Length() - 0.01f;
    });
    if (!closes)
        checker.Error("remote", "gift box clip",
                      std::string("fires no \"") + GiftBoxBehavior::BOXED_EVENT +
                          "\" before it ends: its unit would stay");
}

void CheckTutorial(ContentChecker& checker) {
    if (!checker.FileExists(TutorialBuilder::FILE)) return;
    auto tutorial = checker.ReadJson(TutorialBuilder::FILE);
    if (!tutorial) return;
    const nlohmann::json hints = tutorial->is_object() ? tutorial->value("hints", nlohmann::json()) : nlohmann::json();
    if (!hints.is_array()) {
        checker.Error(TutorialBuilder::FILE, "hints", "is not a list");
        return;
    }
    const std::vector<std::string> buttons = RemoteBuilder::ButtonNames();
    for (size_t i = 0; i < hints.size(); ++i) {
        const std::string field = "hints[" + std::to_string(i) + "]";
        if (!hints[i].is_object()) {
            checker.Error(TutorialBuilder::FILE, field, "is not an object");
            continue;
        }
        const nlohmann::json button = hints[i].value("button", nlohmann::json());
        if (!button.is_string() ||
            std::find(buttons.begin(), buttons.end(), button.get<std::string>()) == buttons.end())
            checker.Error(TutorialBuilder::FILE, field + ".button", "names no button of the remote");
        const nlohmann::json level = hints[i].value("level", nlohmann::json());
        if (!level.is_number_integer() || level.get<int>() < 1)
            checker.Error(TutorialBuilder::FILE, field + ".level", "must be a level id of 1 or more");
        const nlohmann::json text = hints[i].value("text", nlohmann::json());
        if (!text.is_string() || text.get<std::string>().empty())
            checker.Error(TutorialBuilder::FILE, field + ".text", "needs its line");
    }
}
} // namespace

void RemoteChecker::CheckAll(ContentChecker& checker) {
    CheckSavedSkin(checker, CheckSkins(checker));
    CheckSkills(checker);
    CheckClips(checker);
    CheckTutorial(checker);
}
