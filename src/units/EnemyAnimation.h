#pragma once
// Which clip plays a unit's animation; the animator's state carries the clip's name.
#include "platform/AnimationClip.h"
#include "units/EnemyAnimationEnum.h"

#include <memory>

struct EnemyAnimation {
    EnemyAnimationEnum animationName = EnemyAnimationEnum::Idle;
    std::shared_ptr<const AnimationClip> animationClip;
};
