#pragma once
// A swirling hole opens over the unit, pulses, and swallows it.
#include "platform/Template.h"
#include "remote/SkillButton.h"
#include "units/UnitHandle.h"

#include <memory>

class BlackHoleButton : public SkillButton {
public:
    BlackHoleButton() { _animationName = RemoteAnimationName::Press_Skill_01; }

    // Scene wiring: the hole's effect.
    void SetEffect(Template vfxBlackHole) { _vfxBlackHole = std::move(vfxBlackHole); }

protected:
    void PressButtonAction(Enemy* enemy) override;

private:
    Routine Swallow(UnitHandle unit);
    void BlackHoleBehavior(GameObject* hole, Enemy* enemy, const Vec3& scale);

    Template _vfxBlackHole;
};
