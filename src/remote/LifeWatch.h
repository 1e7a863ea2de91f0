#pragma once
// Rides on an object that a skill works on over several frames (the unit, the effect). When the object
// goes (its level unloaded mid-effect), the tweens aimed at it stop and the skill's routine sees the
// flag drop, so nothing touches freed memory.
#include "platform/Component.h"

#include <memory>

class LifeWatch : public Component {
public:
    // The flag of object's watch, adding the watch on first use; true while the object lives.
    static std::shared_ptr<const bool> Watch(GameObject& object);

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
