#pragma once
// Which clip plays a unit's animation; the animator's state carries the clip's name.
#include "units/EnemyAnimationEnum.h"
#include "units/UnitClip.h"

#include <memory>

struct EnemyAnimation {
    EnemyAnimationEnum animationName = EnemyAnimationEnum::Idle;
    std::shared_ptr<const UnitClip> animationClip;
};
