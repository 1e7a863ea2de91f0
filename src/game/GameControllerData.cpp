// The saved records and the load, save and clear operations of GameController.
#include "game/GameController.h"
#include "game/JsonFields.h"
#include "game/PrefsSettings.h"

namespace {
// Each entry is read on its own: one bad entry makes the whole file unusable.
template <class T, class Read> std::optional<T> ReadList(const Json& json, const char* key, Read readEntry) {
    // A missing key or a value that is no array gives none, which a loader treats as an unusable
    // file. An empty array is valid: the loop body is skipped and the result is an empty record.
    const Json* list = JsonFields::GetArray(json, key);
    if (!list) return std::nullopt;
    T record;
    // The entries read before a bad one go with the local record, so a caller gets the whole list
    // or nothing, never a shortened list whose positions no longer match.
    for (const Json& entry : *list)
        if (!readEntry(entry, record)) return std::nullopt;
    return record;
}
} // namespace

// All four parameters are ints, so a call with two of them swapped still compiles; SaveUserData
// relies on this order.
GameController::UserData::UserData(int level, int skin, int skill, int highScore)
    : currentLevel(level), currentSkin(skin), currentSkillProcess(skill), currentHighestScore(highScore) {}

GameController::SkinData::SkinData(int id, bool unlock) : id(id), unlock(unlock) {}

GameController::SkillData::SkillData(int id, float percent, bool unlock)
    : id(id), percent(percent), unlock(unlock) {}

// The key texts here and in FromJson must stay the same: a key changed on one side only makes
// earlier or new files fail to load.
Json GameController::UserData::ToJson() const {
    Json j;
    j["currentLevel"] = currentLevel;
    j["currentSkin"] = currentSkin;
    j["currentSkillProcess"] = currentSkillProcess;
    j["currentHighestScore"] = currentHighestScore;
    return j;
}

std::optional<GameController::UserData> GameController::UserData::FromJson(const Json& json) {
    UserData d;
    // All four fields are required. The first failed read ends the chain, and the values already
    // put into d are dropped with it.
    if (!JsonFields::GetInt(json, "currentLevel", d.currentLevel) ||
        !JsonFields::GetInt(json, "currentSkin", d.currentSkin) ||
        !JsonFields::GetInt(json, "currentSkillProcess", d.currentSkillProcess) ||
        !JsonFields::GetInt(json, "currentHighestScore", d.currentHighestScore))
        return std::nullopt;
    return d;
}

Json GameController::ShopData::ToJson() const {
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

std::optional<GameController::ShopData> GameController::ShopData::FromJson(const Json& json) {
    return ReadList<ShopData>(json, "listOfSkinData", [](const Json& e, ShopData& d) {
        SkinData s;
        if (!JsonFields::GetInt(e, "id", s.id) || !JsonFields::GetBool(e, "unlock", s.unlock)) return false;
        d.listOfSkinData.push_back(s);
        return true;
    });
}

Json GameController::RemoteSkillData::ToJson() const {
    Json list = Json::array();
    for (const SkillData& s : listOfSkillData) {
        Json e;
        e["id"] = s.id;
        // Widening the float directly would print digits it does not need: 0.1f would be written
        // as 0.10000000149011612 instead of 0.1.
        e["percent"] = JsonFields::ShortestDouble(s.percent);
        e["unlock"] = s.unlock;
        list.push_back(std::move(e));
    }
    Json j;
    j["listOfSkillData"] = std::move(list);
    return j;
}

std::optional<GameController::RemoteSkillData> GameController::RemoteSkillData::FromJson(const Json& json) {
    return ReadList<RemoteSkillData>(json, "listOfSkillData", [](const Json& e, RemoteSkillData& d) {
        SkillData s;
        if (!JsonFields::GetInt(e, "id", s.id) || !JsonFields::GetFloat(e, "percent", s.percent) ||
            !JsonFields::GetBool(e, "unlock", s.unlock))
            return false;
        d.listOfSkillData.push_back(s);
        return true;
    });
}

// Builds the record from the asset's present values and replaces the whole file, so changes made
// only in the asset are stored here. SetDataAssets must have run first, as the asset pointer is
// used unchecked.
void GameController::SaveUserData() {
    UserData data(_userSO->CurrentLevelId(), _userSO->CurrentSkinId(), _userSO->CurrentSkillProgressId(),
                  _userSO->CurrentHighestScore());
    PrefsSettings::SaveJson(data, FILE_USER_DATA);
}

void GameController::LoadUserData() {
    std::optional<UserData> data = PrefsSettings::LoadJson<UserData>(FILE_USER_DATA);
    // Without a usable file the asset keeps the values it already has.
    if (!data) return;
    _userSO->SetCurrentLevelId(data->currentLevel);
    _userSO->SetCurrentSkillProgressId(data->currentSkillProcess);
    _userSO->SetCurrentSkinId(data->currentSkin);
    _userSO->SetCurrentHighestScore(data->currentHighestScore);
}

// Entries are written in list order, and LoadShopData pairs them by position, so reordering the
// skins would hand saved unlocks to other skins. The id is stored but not used for matching.
void GameController::SaveShopData() {
    ShopData data;
    for (const Skin& skin : _shopSO->ListOfSkin)
        data.listOfSkinData.emplace_back(skin.idSkin, skin.isUnlock);
    PrefsSettings::SaveJson(data, FILE_SHOP_DATA);
}

void GameController::LoadShopData() {
    std::optional<ShopData> data = PrefsSettings::LoadJson<ShopData>(FILE_SHOP_DATA);
    if (!data) return;
    // By position, not by id; saved entries beyond the authored list have no skin to go to.
    size_t count = std::min(data->listOfSkinData.size(), _shopSO->ListOfSkin.size());
    // With 3 saved entries and 5 skins, count is 3: indexes 0 to 2 take the saved flag and the
    // last two keep theirs.
    for (size_t i = 0; i < count; ++i)
        _shopSO->ListOfSkin[i].isUnlock = data->listOfSkinData[i].unlock;
}

void GameController::SaveSkillData() {
    RemoteSkillData data;
    for (const Skill& skill : _skillSO->ListOfSkill)
        data.listOfSkillData.emplace_back(skill.idSkill, skill.percent, skill.isUnlock);
    PrefsSettings::SaveJson(data, FILE_SKILL_DATA);
}

void GameController::LoadSkillData() {
    std::optional<RemoteSkillData> data = PrefsSettings::LoadJson<RemoteSkillData>(FILE_SKILL_DATA);
    if (!data) return;
    // The shorter length bounds both lists, and pairing is by position as in LoadShopData, so new
    // skills belong at the end of the list.
    size_t count = std::min(data->listOfSkillData.size(), _skillSO->ListOfSkill.size());
    for (size_t i = 0; i < count; ++i) {
        _skillSO->ListOfSkill[i].percent = data->listOfSkillData[i].percent;
        _skillSO->ListOfSkill[i].isUnlock = data->listOfSkillData[i].unlock;
    }
}

// The assets are reset as well as the files deleted, because the next save writes whatever the
// assets hold and would otherwise bring the old progress back.
void GameController::ClearData() {
    _userSO->ResetData();
    _shopSO->ResetData();
    _skillSO->ResetData();
    PrefsSettings::ClearAll();
    PrefsSettings::DeleteFileJson(FILE_USER_DATA);
    PrefsSettings::DeleteFileJson(FILE_SHOP_DATA);
    PrefsSettings::DeleteFileJson(FILE_SKILL_DATA);
}
