#pragma once
// Frost creeps over the unit, an ice block closes round it, then the block bursts into flying pieces.
#include "platform/Template.h"
#include "remote/SkillButton.h"
#include "units/UnitHandle.h"

#include <memory>

class IceFreezeButton : public SkillButton {
public:
    IceFreezeButton() { _animationName = RemoteAnimationName::Press_Skill_02; }

    // Scene wiring: the frost, the block and the shattered pieces (rigid bodies below one holder).
    void SetEffects(Template frostbiteVFX, Template iceBlock, Template icePieceHolder) {
        _frostbiteVFX = std::move(frostbiteVFX);
        _iceBlock = std::move(iceBlock);
        _icePieceHolder = std::move(icePieceHolder);
    }
    void SetBreak(float breakForce, float radius) {
        _breakForce = breakForce;
        _radius = radius;
    }

protected:
    void PressButtonAction(Enemy* enemy) override;

private:
    void FreezeEnemy(Enemy* enemy);
    Routine Freeze(UnitHandle unit);
    void IceBlockBreak(const Vec3& pos, const Vec3& scale);

    Template _frostbiteVFX;
    Template _iceBlock;
    Template _icePieceHolder;
    float _breakForce = 50.0f;
    float _radius = 5.0f;
};
