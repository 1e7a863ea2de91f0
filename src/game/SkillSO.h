#pragma once
// The skills in id order, with their progress and unlock state.
#include "game/IDataSO.h"
#include "game/Skill.h"

#include <string>
#include <vector>

class SkillSO : public IDataSO {
public:
    // Far beyond the remote's skill buttons: the rest of a longer authored list is not read.
    static constexpr size_t MAX_SKILLS = 64;

    std::vector<Skill> ListOfSkill;

    int SkillNotUnlockCount() const;
    // Every skill locked, at 0 percent.
    void ResetData() override;
    // Takes the authored skills from a content file; a missing or bad file is logged and changes nothing.
    bool LoadAuthored(const std::string& path);
};
