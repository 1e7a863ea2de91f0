#pragma once
// Keeps animators from touching nodes that are freed: an animator binds nodes below its own object, so
// the animators on a dying object's ancestors are told.
#include "platform/Engine.h"

class AnimationSystem : public EngineSystem {
public:
    void ObjectDestroyed(GameObject& object) override;
};
