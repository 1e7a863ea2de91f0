#pragma once
// The saved records of the game's progress: their fields, in order, are the keys of their files
// (GameController's FILE_USER_DATA, FILE_SHOP_DATA and FILE_SKILL_DATA). Only the code that reads or
// writes the saved files includes them (game/ProgressFiles.cpp, the fuzz targets, the saved-file tests),
// so that no other file compiles the JSON library for them.
#include "platform/JsonFile.h"

#include <optional>
#include <vector>

struct UserData {
    int currentLevel = 0;
    int currentSkin = 0;
    int currentSkillProcess = 0;
    int currentHighestScore = 0;
    UserData() = default;
    UserData(int level, int skin, int skill, int highScore);
    Json ToJson() const;
    static std::optional<UserData> FromJson(const Json& json);
};

struct SkinData {
    int id = 0;
    bool unlock = false;
    SkinData() = default;
    SkinData(int id, bool unlock);
};

struct ShopData {
    std::vector<SkinData> listOfSkinData;
    Json ToJson() const;
    static std::optional<ShopData> FromJson(const Json& json);
};

struct SkillData {
    int id = 0;
    float percent = 0.0f;
    bool unlock = false;
    SkillData() = default;
    SkillData(int id, float percent, bool unlock);
};

struct RemoteSkillData {
    std::vector<SkillData> listOfSkillData;
    Json ToJson() const;
    static std::optional<RemoteSkillData> FromJson(const Json& json);
};
