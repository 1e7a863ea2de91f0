#pragma once
// One unlockable skill, as authored in content/data/SkillSO.json.
#include <string>

struct Skill {
    std::string image; // sprite of the skill on the win screen
    int idSkill = 0;
    float percent = 0.0f; // progress towards unlocking, 0 to 100
    bool isUnlock = false;
};
