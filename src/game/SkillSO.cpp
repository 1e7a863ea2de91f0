/*
 * Counts and resets the skills' progress, and replaces the skills from a content file, where one
 * bad entry rejects the whole list.
 */
#include "game/SkillSO.h"

#include "game/JsonFields.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

// Goes by the unlock flag alone: a skill at 100 percent that is not yet marked unlocked still
// counts.
int SkillSO::SkillNotUnlockCount() const {
    int count = 0;
    for (const Skill& skill : ListOfSkill)
        if (!skill.isUnlock) ++count;
    return count;
}

void SkillSO::ResetData() {
    for (Skill& skill : ListOfSkill) {
        skill.isUnlock = false;
        skill.percent = 0.0f;
    }
}

bool SkillSO::LoadAuthored(const std::string& path) {
    std::optional<std::string> text = Files::ReadText(path);
    std::optional<Json> json = text ? JsonFields::Parse(*text) : std::nullopt;
    const Json* list = json ? JsonFields::GetArray(*json, "listOfSkill") : nullptr;
    std::vector<Skill> skills;
    // An empty list is accepted and leaves no skills; a missing list or an entry with a bad field
    // is refused.
    bool sound = list != nullptr;
    std::string problem;
    const size_t count = list ? JsonText::Capped(list->size(), MAX_SKILLS, &problem) : 0;
    if (!problem.empty()) Log::Info("Content " + path + ": listOfSkill " + problem);
    for (size_t i = 0; sound && i < count; ++i) {
        const Json& e = (*list)[i];
        Skill skill;
        sound = JsonFields::GetString(e, "image", skill.image) &&
                JsonFields::GetInt(e, "idSkill", skill.idSkill) &&
                JsonFields::GetFloat(e, "percent", skill.percent) &&
                JsonFields::GetBool(e, "isUnlock", skill.isUnlock);
        skills.push_back(skill);
    }
    if (!sound) {
        Log::Info("Content " + path + " is missing or not a skill list; the skills stay as they are");
        return false;
    }
    // Reached only after every entry read was sound, so a failed load never leaves a mix of old
    // and new skills.
    ListOfSkill = std::move(skills);
    return true;
}
