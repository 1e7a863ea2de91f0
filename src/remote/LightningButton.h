#pragma once
// A bolt strikes the unit, which leaves play at once.
#include "platform/Template.h"
#include "remote/SkillButton.h"

class LightningButton : public SkillButton {
public:
    LightningButton() { _animationName = RemoteAnimationName::Press_Skill_03; }

    // Scene wiring: the bolt's effect.
    void SetEffect(Template vfxLightning) { _vfxLightning = std::move(vfxLightning); }

protected:
    void PressButtonAction(Enemy* enemy) override;

private:
    void LightningStrike(Enemy* enemy);

    Template _vfxLightning;
};
