/*
 * Resets and loads the player's progress values. Loading fills a separate UserSO and copies it
 * over this one only once every test has passed, so a file that fails halfway leaves no mix of old
 * and new values.
 */
#include "game/UserSO.h"

#include "game/JsonFields.h"
#include "platform/Files.h"
#include "platform/Log.h"

// Keep these equal to the member initialisers, which a new UserSO starts from.
void UserSO::ResetData() {
    _currentLevelId = 1;
    _currentSkinId = 1;
    _currentSkillProgressId = 1;
    _currentHighestScore = 0;
}

bool UserSO::LoadAuthored(const std::string& path) {
    std::optional<std::string> text = Files::ReadText(path);
    std::optional<Json> json = text ? JsonFields::Parse(*text) : std::nullopt;
    UserSO read;
    // The chain stops at the first failure, so json is dereferenced only when it holds a value.
    if (!json || !JsonFields::GetInt(*json, "currentLevelId", read._currentLevelId) ||
        !JsonFields::GetInt(*json, "currentSkinId", read._currentSkinId) ||
        !JsonFields::GetInt(*json, "currentSkillProgressId", read._currentSkillProgressId) ||
        !JsonFields::GetInt(*json, "currentHighestScore", read._currentHighestScore) ||
        read._currentLevelId < MIN_LEVEL_ID || read._currentLevelId > MAX_LEVEL_ID ||
        read._currentSkillProgressId < 0 || read._currentHighestScore < 0) {
        Log::Info("Content " + path + " is missing or not a user asset; using the reset values");
        return false;
    }
    *this = read;
    return true;
}
