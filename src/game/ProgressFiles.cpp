/*
 * Copies the player's progress between the game's assets and three JSON files. A save builds a
 * plain record from the asset and writes it. A load bypasses those records: it reads the parsed
 * file straight into the asset, field by field, so one bad value costs only itself. Shop and skill
 * entries are matched by their place in the list, so the authored lists have to be in the assets
 * before a load. Their saves also read the old file first, to carry over entries that lie past the
 * end of the asset's list.
 */
#include "game/ProgressFiles.h"

#include "game/JsonFields.h"
#include "game/PrefsSettings.h"
#include "game/SavedRecords.h"
#include "game/ShopSO.h"
#include "game/SkillSO.h"
#include "game/UserSO.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
// The strict reading of a record (PrefsSettings::LoadJson): any bad entry makes it none. The game's own
// loads below salvage field by field instead.
template <class T, class Read> std::optional<T> ReadList(const Json& json, const char* key, Read readEntry) {
    // A missing list gives no record, while an empty one gives an empty record. The entry reader
    // appends to the record itself; when it refuses an entry, everything read so far is dropped.
    const Json* list = JsonFields::GetArray(json, key);
    if (!list) return std::nullopt;
    T record;
    for (const Json& entry : *list)
        if (!readEntry(entry, record)) return std::nullopt;
    return record;
}

// Reads one saved file field by field: every sound field is taken, every bad one keeps what the asset
// holds and is logged in one line; when any was bad the file's bytes are kept beside for a person.
class Salvage {
public:
    // Only a reference to the parsed document is held, so the document must outlive this object.
    // The loads declare it first, and locals are destroyed in reverse order.
    Salvage(const std::string& nameFile, const Json& json)
        : _path(PrefsSettings::JsonPath(nameFile)), _json(json) {}
    // Runs on every way out of a load, early returns included, so at most one copy is made however
    // many fields were bad.
    ~Salvage() { KeepCopy(); }

    // Setting the flag is what makes the destructor keep a copy. The kept text is only for the
    // log; the caller leaves or sets the value itself.
    void Bad(const std::string& field, const std::string& what, const std::string& kept) {
        Log::Info("File " + _path + ": " + field + " " + what + "; keeping " + kept);
        _bad = true;
    }
    // The list under key, or null (and one line) when the file has no such list.
    const Json* List(const char* key) {
        const Json* list = JsonFields::GetArray(_json, key);
        if (!list) Bad(key, JsonFields::Describe(_json, key) + ", not a list", "every authored value");
        return list;
    }
    // Returns true only when value was replaced. The caller must fill value with the asset's
    // current one beforehand, since the log names it as kept. The bound itself is accepted: with
    // lowest at 1, a saved 0 is logged and refused, a saved 1 is taken.
    bool Int(const Json& object, const std::string& where, const char* key, int lowest, int& value) {
        int read = 0;
        if (!JsonFields::GetInt(object, key, read)) {
            Bad(Field(where, key), JsonFields::Describe(object, key) + ", not a whole number",
                std::to_string(value));
            return false;
        }
        if (read < lowest) {
            Bad(Field(where, key), "is " + std::to_string(read) + ", below " + std::to_string(lowest),
                std::to_string(value));
            return false;
        }
        value = read;
        return true;
    }
    void Bool(const Json& object, const std::string& where, const char* key, bool& value) {
        if (!JsonFields::GetBool(object, key, value))
            Bad(Field(where, key), JsonFields::Describe(object, key) + ", not true or false",
                value ? "true" : "false");
    }
    // Progress is a percentage: a number beyond 0..100 is held at the nearer end.
    void Percent(const Json& object, const std::string& where, const char* key, float& value) {
        float read = 0.0f;
        if (!JsonFields::GetFloat(object, key, read)) {
            Bad(Field(where, key), JsonFields::Describe(object, key) + ", not a number", std::to_string(value));
            return;
        }
        // A saved 130 is stored as 100 and a saved -5 as 0, and either also marks the file as bad.
        // Something that is no number returned above and left value alone.
        float held = std::clamp(read, 0.0f, 100.0f);
        if (held != read) Bad(Field(where, key), JsonFields::Describe(object, key) + ", beyond 0 to 100",
                              std::to_string(held));
        value = held;
    }
    bool Entry(const Json& entry, const std::string& where) {
        if (entry.is_object()) return true;
        Bad(where, "is no object", "its authored values");
        return false;
    }

private:
    // Fields at the top of the file pass an empty where and are logged by key alone; a list entry
    // gives a name such as listOfSkinData[2].unlock.
    static std::string Field(const std::string& where, const char* key) {
        return where.empty() ? key : where + "." + key;
    }
    // Reads the file again because only its parsed form is held here, and the copy is made from
    // the raw bytes. This happens as the load ends, before a later save can replace them.
    void KeepCopy() {
        if (!_bad) return;
        // The file stays in place (its sound fields are the player's); the next save rewrites it whole.
        std::optional<std::string> bytes = Files::ReadOwn(_path);
        if (!bytes) return;
        std::string kept = Files::KeepAsCorrupt(_path, *bytes, false);
        if (!kept.empty()) Log::Info("File " + _path + " kept as it was in " + kept);
    }

    std::string _path;
    const Json& _json;
    bool _bad = false;
};

// The saved list as it is about to be written, followed by the entries of the file on disk beyond the
// asset's list: when the authored list shrank or did not load, a save still keeps the progress it held.
Json WithSavedEntriesBeyond(const std::string& nameFile, const char* key, Json record, size_t count) {
    // Has to happen before the caller writes, as the write replaces this very content. A file that
    // is missing or does not parse leaves the list null, and the record goes out unchanged.
    std::optional<std::string> text = Files::ReadOwn(PrefsSettings::JsonPath(nameFile));
    std::optional<Json> saved = text ? JsonFile::Parse(*text) : std::nullopt;
    const Json* list = saved ? JsonFields::GetArray(*saved, key) : nullptr;
    // The record already holds count entries. With 2 in the record and 5 on disk, disk entries 2,
    // 3 and 4 are appended, while 0 and 1 give way to the new ones. Entries that are no objects
    // are dropped.
    for (size_t i = count; list && i < list->size(); ++i)
        if ((*list)[i].is_object()) record[key].push_back((*list)[i]);
    return record;
}

std::string Item(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}
} // namespace

UserData::UserData(int level, int skin, int skill, int highScore)
    : currentLevel(level), currentSkin(skin), currentSkillProcess(skill), currentHighestScore(highScore) {}

SkinData::SkinData(int id, bool unlock) : id(id), unlock(unlock) {}

SkillData::SkillData(int id, float percent, bool unlock)
    : id(id), percent(percent), unlock(unlock) {}

Json UserData::ToJson() const {
    Json j;
    j["currentLevel"] = currentLevel;
    j["currentSkin"] = currentSkin;
    j["currentSkillProcess"] = currentSkillProcess;
    j["currentHighestScore"] = currentHighestScore;
    return j;
}

// All four numbers must be present; the first failure discards the partly filled record. No range
// is checked here, unlike in LoadUser.
std::optional<UserData> UserData::FromJson(const Json& json) {
    UserData d;
    if (!JsonFields::GetInt(json, "currentLevel", d.currentLevel) ||
        !JsonFields::GetInt(json, "currentSkin", d.currentSkin) ||
        !JsonFields::GetInt(json, "currentSkillProcess", d.currentSkillProcess) ||
        !JsonFields::GetInt(json, "currentHighestScore", d.currentHighestScore))
        return std::nullopt;
    return d;
}

Json ShopData::ToJson() const {
    // Made an array explicitly: a default Json is null, and an empty list would then be written as
    // null, which is no list when read back.
    Json list = Json::array();
    for (const SkinData& s : listOfSkinData) {
        Json e;
        e["id"] = s.id;
        e["unlock"] = s.unlock;
        list.push_back(std::move(e));
    }
    Json j;
    j["listOfSkinData"] = std::move(list);
    return j;
}

std::optional<ShopData> ShopData::FromJson(const Json& json) {
    return ReadList<ShopData>(json, "listOfSkinData", [](const Json& e, ShopData& d) {
        SkinData s;
        if (!JsonFields::GetInt(e, "id", s.id) || !JsonFields::GetBool(e, "unlock", s.unlock)) return false;
        d.listOfSkinData.push_back(s);
        return true;
    });
}

Json RemoteSkillData::ToJson() const {
    Json list = Json::array();
    for (const SkillData& s : listOfSkillData) {
        Json e;
        e["id"] = s.id;
        // Assigned directly, the float would widen to a double, and 33.3f would become about
        // 33.2999992.
        e["percent"] = JsonFields::ShortestDouble(s.percent);
        e["unlock"] = s.unlock;
        list.push_back(std::move(e));
    }
    Json j;
    j["listOfSkillData"] = std::move(list);
    return j;
}

std::optional<RemoteSkillData> RemoteSkillData::FromJson(const Json& json) {
    return ReadList<RemoteSkillData>(json, "listOfSkillData", [](const Json& e, RemoteSkillData& d) {
        SkillData s;
        // The percent is taken as it stands; the hold to 0..100 is applied in LoadSkills, not in
        // this reading.
        if (!JsonFields::GetInt(e, "id", s.id) || !JsonFields::GetFloat(e, "percent", s.percent) ||
            !JsonFields::GetBool(e, "unlock", s.unlock))
            return false;
        d.listOfSkillData.push_back(s);
        return true;
    });
}

void ProgressFiles::SaveUser(const UserSO& user) {
    // All four arguments are ints, so the compiler cannot catch a swap: the order is level, skin,
    // skill, score.
    UserData data(user.CurrentLevelId(), user.CurrentSkinId(), user.CurrentSkillProgressId(),
                  user.CurrentHighestScore());
    PrefsSettings::SaveJson(data, USER_FILE);
}

void ProgressFiles::LoadUser(UserSO& user) {
    std::optional<Json> json = PrefsSettings::ReadJson(USER_FILE);
    // With no document there is nothing to lay over the asset, which keeps its present values.
    if (!json) return;
    Salvage file(USER_FILE, *json);
    // Checked before the fields so that a file holding, say, a list gives one log line instead of
    // one for each field.
    if (!json->is_object()) {
        file.Bad("the file", "is no object", "every authored value");
        return;
    }
    int level = user.CurrentLevelId();
    if (file.Int(*json, "", "currentLevel", UserSO::MIN_LEVEL_ID, level)) {
        // Too high is handled unlike too low: a saved 0 was refused above and the asset's level
        // stays, while a saved 2000000000 is brought down to 1000000000 and set.
        if (level > UserSO::MAX_LEVEL_ID) {
            file.Bad("currentLevel", "is " + std::to_string(level) + ", beyond the last level id",
                     std::to_string(UserSO::MAX_LEVEL_ID));
            level = UserSO::MAX_LEVEL_ID;
        }
        user.SetCurrentLevelId(level);
    }
    int skill = user.CurrentSkillProgressId();
    if (file.Int(*json, "", "currentSkillProcess", 0, skill)) user.SetCurrentSkillProgressId(skill);
    int skin = user.CurrentSkinId();
    // The lowest int as the bound means that no whole number is refused as too low for a skin id.
    if (file.Int(*json, "", "currentSkin", std::numeric_limits<int>::min(), skin)) user.SetCurrentSkinId(skin);
    int best = user.CurrentHighestScore();
    if (file.Int(*json, "", "currentHighestScore", 0, best)) user.SetCurrentHighestScore(best);
}

void ProgressFiles::SaveShop(const ShopSO& shop) {
    ShopData data;
    // The id goes into the file, but LoadShop does not read it back, so reordering the authored
    // skins moves the saved unlocks to other skins.
    for (const Skin& skin : shop.ListOfSkin)
        data.listOfSkinData.emplace_back(skin.idSkin, skin.isUnlock);
    JsonFile::Write(std::string(SHOP_FILE) + ".json",
                    WithSavedEntriesBeyond(SHOP_FILE, "listOfSkinData", data.ToJson(), data.listOfSkinData.size()));
}

void ProgressFiles::LoadShop(ShopSO& shop) {
    std::optional<Json> json = PrefsSettings::ReadJson(SHOP_FILE);
    if (!json) return;
    Salvage file(SHOP_FILE, *json);
    const Json* list = file.List("listOfSkinData");
    if (!list) return;
    // By position, not by id; saved entries beyond the authored list have no skin to go to.
    size_t count = std::min(list->size(), shop.ListOfSkin.size());
    // With 3 saved entries and 5 skins, the last two skins keep the lock state they have.
    for (size_t i = 0; i < count; ++i) {
        std::string where = Item("listOfSkinData", i);
        if (file.Entry((*list)[i], where)) file.Bool((*list)[i], where, "unlock", shop.ListOfSkin[i].isUnlock);
    }
}

void ProgressFiles::SaveSkills(const SkillSO& skills) {
    RemoteSkillData data;
    for (const Skill& skill : skills.ListOfSkill)
        data.listOfSkillData.emplace_back(skill.idSkill, skill.percent, skill.isUnlock);
    JsonFile::Write(std::string(SKILL_FILE) + ".json",
                    WithSavedEntriesBeyond(SKILL_FILE, "listOfSkillData", data.ToJson(),
                                           data.listOfSkillData.size()));
}

void ProgressFiles::LoadSkills(SkillSO& skills) {
    std::optional<Json> json = PrefsSettings::ReadJson(SKILL_FILE);
    if (!json) return;
    Salvage file(SKILL_FILE, *json);
    const Json* list = file.List("listOfSkillData");
    if (!list) return;
    size_t count = std::min(list->size(), skills.ListOfSkill.size());
    for (size_t i = 0; i < count; ++i) {
        const Json& entry = (*list)[i];
        std::string where = Item("listOfSkillData", i);
        // A bad entry is passed over without ending the loop, so the entries after it keep their
        // positions and are still read.
        if (!file.Entry(entry, where)) continue;
        Skill& skill = skills.ListOfSkill[i];
        // The two fields are independent: a bad percent does not stop unlock from being read, and
        // 100 percent does not unlock the skill here.
        file.Percent(entry, where, "percent", skill.percent);
        file.Bool(entry, where, "unlock", skill.isUnlock);
    }
}

void ProgressFiles::Clear(UserSO& user, ShopSO& shop, SkillSO& skills) {
    user.ResetData();
    shop.ResetData();
    skills.ResetData();
    PrefsSettings::ClearAll();
    // The files have to go as well as the assets: otherwise the next SaveShop or SaveSkills would
    // append the old files' surplus entries to the new record.
    PrefsSettings::DeleteFileJson(USER_FILE);
    PrefsSettings::DeleteFileJson(SHOP_FILE);
    PrefsSettings::DeleteFileJson(SKILL_FILE);
}
