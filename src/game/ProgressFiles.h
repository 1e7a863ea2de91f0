#pragma once
// The three saved files of the player's progress (the user, shop and skill files in the data folder) read
// into and written from the progress assets. GameController's load, save and clear operations are these;
// the JSON work stays in ProgressFiles.cpp, away from every file that includes GameController.h.
class ShopSO;
class SkillSO;
class UserSO;

class ProgressFiles {
public:
    // The files' names in the data folder (without ".json"); GameController's FILE_USER_DATA and the rest.
    static constexpr const char* USER_FILE = "USER_DATA";
    static constexpr const char* SHOP_FILE = "SHOP_DATA";
    static constexpr const char* SKILL_FILE = "SKILL_DATA";

    static void SaveUser(const UserSO& user);
    // Every sound field is taken; a bad one keeps what the asset holds, is logged, and the file is kept
    // beside for a person. The same for the other two.
    static void LoadUser(UserSO& user);
    static void SaveShop(const ShopSO& shop);
    static void LoadShop(ShopSO& shop);
    static void SaveSkills(const SkillSO& skills);
    static void LoadSkills(SkillSO& skills);
    // Resets the three assets, the preference store and the saved files.
    static void Clear(UserSO& user, ShopSO& shop, SkillSO& skills);
};
