#pragma once
// One authored clip of the remote; the animator's state carries the clip's name.
#include "platform/AnimationClip.h"
#include "remote/RemoteAnimationName.h"

#include <memory>

struct RemoteAnimation {
    RemoteAnimationName animationName = RemoteAnimationName::Idle;
    std::shared_ptr<const AnimationClip> animationClip;
};
