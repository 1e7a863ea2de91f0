#pragma once
// A present wraps the unit; when the box's clip says it is closed, the unit is gone.
#include "platform/Template.h"
#include "remote/SkillButton.h"
#include "units/UnitHandle.h"

#include <memory>

class GiftBoxButton : public SkillButton {
public:
    GiftBoxButton() { _animationName = RemoteAnimationName::Press_Skill_04; }

    // Scene wiring: the box, with a GiftBoxBehavior and an animator on it or below it.
    void SetGiftBox(Template giftBox) { _giftBox = std::move(giftBox); }

protected:
    void PressButtonAction(Enemy* enemy) override;

private:
    void GetBoxed(Enemy* enemy);
    Routine Wrap(UnitHandle unit);

    Template _giftBox;
};
