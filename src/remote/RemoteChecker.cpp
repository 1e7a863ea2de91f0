/*
 * Checks the JSON data and clips the remote depends on and reports faults to the ContentChecker,
 * naming the file and field. The skins come first, because the ids gathered from the shop are what
 * the player's saved skin is then held against; the skills, clips and tutorial hints are checked
 * on their own. A bad list entry is reported and the loop moves on, so one run can show many
 * faults. What the data must match is asked of RemoteBuilder and ButtonCatalogue.
 */
#include "remote/RemoteChecker.h"

#include "game/ContentChecker.h"
#include "game/ShopSO.h"
#include "game/UserSO.h"
#include "platform/JsonText.h"
#include "remote/ButtonCatalogue.h"
#include "remote/GiftBoxBehavior.h"
#include "remote/RemoteBuilder.h"
#include "remote/RemoteEffects.h"
#include "remote/RemoteSkins.h"
#include "remote/TutorialFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <regex>
#include <set>
#include <string>

namespace {
const char* SHOP = "data/ShopSO.json";
const char* SKILLS = "data/SkillSO.json";
const char* USER = "data/UserSO.json";

// The field of an object, or null when the value is no object or lacks it: content of the wrong shape is
// reported, never thrown over.
const nlohmann::json& FieldOf(const nlohmann::json& object, const char* key) {
    // Static, so the reference handed back for a missing field outlives the call. Being null and
    // no object, it can go straight into FieldOf again, which lets lookups be chained without a
    // test between them.
    static const nlohmann::json none;
    if (!object.is_object()) return none;
    auto it = object.find(key);
    // Both branches are references, so nothing is copied; the result points into the caller's
    // document and is good only while that document lives.
    return it == object.end() ? none : *it;
}

// The file's root when it is an object; reported otherwise.
bool IsObjectFile(ContentChecker& checker, const char* file, const std::optional<nlohmann::json>& json) {
    if (!json) return false;
    if (json->is_object()) return true;
    checker.Error(file, "(file)", "must be a JSON object");
    return false;
}

// The whole string must match: "#1A2b3C" passes, "#FFF" and "1A2B3C" do not. The type is tested
// first because get<std::string> throws on other kinds of value.
bool IsColour(const nlohmann::json& value) {
    static const std::regex HEX("#[0-9A-Fa-f]{6}");
    return value.is_string() && std::regex_match(value.get<std::string>(), HEX);
}

// Gives back the valid ids found, for CheckSavedSkin. After an early return the set is empty, so a
// whole-number saved skin is then reported as unknown too.
std::set<int> CheckSkins(ContentChecker& checker) {
    std::set<int> ids;
    auto shop = checker.ReadJson(SHOP);
    auto colours = checker.ReadJson(RemoteSkins::FILE);
    bool shopSound = IsObjectFile(checker, SHOP, shop);
    // The colours file is tested ahead of shopSound in the condition, so its root is checked even
    // when the shop's has already failed.
    if (!IsObjectFile(checker, RemoteSkins::FILE, colours) || !shopSound) return ids;
    const nlohmann::json& list = FieldOf(*shop, "listOfSkin");
    if (!list.is_array()) {
        checker.Error(SHOP, "listOfSkin", "is not a list");
        return ids;
    }
    bool anyUnlocked = false;
    std::string problem;
    const size_t count = JsonText::Capped(list.size(), ShopSO::MAX_SKINS, &problem);
    if (!problem.empty()) checker.Error(SHOP, "listOfSkin", problem);
    for (size_t i = 0; i < count; ++i) {
        const std::string field = "listOfSkin[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            checker.Error(SHOP, field, "must be an object");
            continue;
        }
        if (auto id = JsonText::WholeWithin(FieldOf(list[i], "idSkin"), INT32_MIN, INT32_MAX)) {
            // insert refuses an id that is already in the set, so with two skins of id 3 the error
            // falls on the second.
            if (!ids.insert(*id).second) checker.Error(SHOP, field + ".idSkin", "is used by another skin");
        } else {
            checker.Error(SHOP, field + ".idSkin", "must be a whole number");
        }
        // Read before the texture tests, whose continue would skip it: an unlocked skin counts
        // towards anyUnlocked even if its texture is wrong.
        const nlohmann::json& unlocked = FieldOf(list[i], "isUnlock");
        if (!unlocked.is_boolean())
            checker.Error(SHOP, field + ".isUnlock", "must be true or false");
        else
            anyUnlocked = anyUnlocked || unlocked.get<bool>();
        // The shop pictures every skin: spritegen paints the previews into the UI atlas.
        const nlohmann::json& preview = FieldOf(list[i], "imagePreview");
        if (!preview.is_string() || !checker.SpriteExists(preview.get<std::string>()))
            checker.Error(SHOP, field + ".imagePreview",
                          "names no sprite of ui/atlas.json (run spritegen to paint the skin previews)");
        const nlohmann::json& texture = FieldOf(list[i], "texture");
        if (!texture.is_string()) {
            checker.Error(SHOP, field + ".texture", "is missing");
            continue;
        }
        const std::string name = texture.get<std::string>();
        // A texture the colours file does not list gives a null entry, both colour lookups on it
        // give null as well, and IsColour turns that down, so one error covers a missing entry and
        // a malformed one.
        const nlohmann::json& entry = FieldOf(*colours, name.c_str());
        if (!IsColour(FieldOf(entry, "body")) || !IsColour(FieldOf(entry, "buttons")))
            checker.Error(SHOP, field + ".texture",
                          "\"" + name + "\" has no \"body\" and \"buttons\" colours (#RRGGBB) in " +
                              RemoteSkins::FILE);
    }
    // A fresh player holds the remote in the skins unlocked from the start.
    if (!list.empty() && !anyUnlocked)
        checker.Error(SHOP, "listOfSkin", "has no skin unlocked from the start");
    return ids;
}

void CheckSavedSkin(ContentChecker& checker, const std::set<int>& skinIds) {
    auto user = checker.ReadJson(USER);
    if (!IsObjectFile(checker, USER, user)) return;
    // The fields the game reads, in the ranges it takes (UserSO::LoadAuthored).
    struct Field {
        const char* key;
        int lowest;
        int highest;
    };
    const Field fields[] = {{"currentLevelId", UserSO::MIN_LEVEL_ID, UserSO::MAX_LEVEL_ID},
                            {"currentSkinId", INT32_MIN, INT32_MAX},
                            {"currentSkillProgressId", 0, INT32_MAX},
                            {"currentHighestScore", 0, INT32_MAX}};
    for (const Field& f : fields)
        if (!JsonText::WholeWithin(FieldOf(*user, f.key), f.lowest, f.highest))
            checker.Error(USER, f.key,
                          "must be a whole number from " + std::to_string(f.lowest) + " to " +
                              std::to_string(f.highest));
    // Read again because the loop keeps no values. A missing or malformed id was reported there,
    // so only a proper one is looked up: with skins 1 and 2, a saved 5 is an error here.
    auto id = JsonText::WholeWithin(FieldOf(*user, "currentSkinId"), INT32_MIN, INT32_MAX);
    if (id && !skinIds.count(*id))
        checker.Error(USER, "currentSkinId", "names no skin of " + std::string(SHOP));
}

// Skills and skill buttons are paired by position, the way RemoteController::EnableActiveSkill
// pairs them, so the order in the file matters as much as the ids.
void CheckSkills(ContentChecker& checker) {
    auto skills = checker.ReadJson(SKILLS);
    if (!IsObjectFile(checker, SKILLS, skills)) return;
    const nlohmann::json& list = FieldOf(*skills, "listOfSkill");
    const std::vector<int> buttons = RemoteBuilder::SkillIds();
    // The sizes must agree before the loop, which indexes buttons and the catalogue with the
    // skill's index.
    if (!list.is_array() || list.size() != buttons.size()) {
        checker.Error(SKILLS, "listOfSkill",
                      "needs one skill per skill button of the remote (" + std::to_string(buttons.size()) +
                          ")");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string field = "listOfSkill[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            checker.Error(SKILLS, field, "must be an object");
            continue;
        }
        auto id = JsonText::WholeWithin(FieldOf(list[i], "idSkill"), INT32_MIN, INT32_MAX);
        if (!id || *id != buttons[i])
            checker.Error(SKILLS, field + ".idSkill",
                          "must be " + std::to_string(buttons[i]) + ", the id of the remote's skill button " +
                              std::to_string(i + 1));
        // Only the figure 100.0 goes into FloatWithin, so zero as the lower end has its own test.
        // It comes second, so get<double> is reached only by a value that has passed the first.
        if (!JsonText::FloatWithin(FieldOf(list[i], "percent"), 100.0) ||
            FieldOf(list[i], "percent").get<double>() < 0.0)
            checker.Error(SKILLS, field + ".percent", "must be a number from 0 to 100");
        if (!FieldOf(list[i], "isUnlock").is_boolean())
            checker.Error(SKILLS, field + ".isUnlock", "must be true or false");
        // The win screen pictures the skill with the sprite the catalogue names for its button.
        const std::string sprite = ButtonCatalogue::ENTRIES[ButtonCatalogue::PLAIN_COUNT + i].sprite;
        // The skills' entries follow the plain buttons in the catalogue, so skill 0 takes the one
        // at PLAIN_COUNT. The atlas is asked only once the name is right, which keeps it to one
        // error per image.
        const nlohmann::json& image = FieldOf(list[i], "image");
        if (!image.is_string() || image.get<std::string>() != sprite)
            checker.Error(SKILLS, field + ".image",
                          "must be \"" + sprite + "\", the sprite of skill button " + std::to_string(i + 1));
        else if (!checker.SpriteExists(sprite))
            checker.Error(SKILLS, field + ".image",
                          "names no sprite of ui/atlas.json (run spritegen to paint the skills' pictures)");
    }
}

void CheckClips(ContentChecker& checker) {
    const std::vector<RemoteAnimation> clips = RemoteBuilder::ListOfAnimation();
    // An entry with the right name but a null clip counts as missing, since
    // RemoteController::CrossFade does nothing with it.
    auto has = [&clips](RemoteAnimationName name) {
        return std::any_of(clips.begin(), clips.end(), [name](const RemoteAnimation& a) {
            return a.animationName == name && a.animationClip;
        });
    };
    if (!has(RemoteAnimationName::Idle)) checker.Error("remote", "Idle", "the remote has no rest clip");
    for (RemoteAnimationName name : RemoteBuilder::ButtonAnimations())
        if (!has(name))
            checker.Error("remote", std::to_string(static_cast<int>(name)), "a button's press has no clip");

    // The event has to come clearly before the end: in a clip of length 2 one at 1.95 counts, one
    // at 1.995 does not.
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
    // The tutorial is optional: without the file there is nothing to check. Once it exists it must
    // hold a hints list, though an empty one passes.
    if (!checker.FileExists(TutorialFile::FILE)) return;
    auto tutorial = checker.ReadJson(TutorialFile::FILE);
    if (!IsObjectFile(checker, TutorialFile::FILE, tutorial)) return;
    const nlohmann::json& hints = FieldOf(*tutorial, "hints");
    if (!hints.is_array()) {
        checker.Error(TutorialFile::FILE, "hints", "is not a list");
        return;
    }
    const std::vector<std::string> buttons = RemoteBuilder::ButtonNames();
    std::string problem;
    const size_t count = JsonText::Capped(hints.size(), TutorialFile::MAX_HINTS, &problem);
    if (!problem.empty()) checker.Error(TutorialFile::FILE, "hints", problem);
    // Button, level and text are tested independently, so one hint can give up to three errors.
    for (size_t i = 0; i < count; ++i) {
        const std::string field = "hints[" + std::to_string(i) + "]";
        if (!hints[i].is_object()) {
            checker.Error(TutorialFile::FILE, field, "is not an object");
            continue;
        }
        const nlohmann::json& button = FieldOf(hints[i], "button");
        if (!button.is_string() ||
            std::find(buttons.begin(), buttons.end(), button.get<std::string>()) == buttons.end())
            checker.Error(TutorialFile::FILE, field + ".button", "names no button of the remote");
        if (!JsonText::WholeWithin(FieldOf(hints[i], "level"), 1, INT32_MAX))
            checker.Error(TutorialFile::FILE, field + ".level", "must be a level id of 1 or more");
        const nlohmann::json& text = FieldOf(hints[i], "text");
        if (!text.is_string() || text.get<std::string>().empty())
            checker.Error(TutorialFile::FILE, field + ".text", "needs its line");
    }
}
} // namespace

void RemoteChecker::CheckAll(ContentChecker& checker) {
    CheckSavedSkin(checker, CheckSkins(checker));
    CheckSkills(checker);
    CheckClips(checker);
    CheckTutorial(checker);
}
