#pragma once
// The procedural motions that unit clips are made of (idle bob, walks, wobble, breathing, spin, lunge,
// summoning), and the Animator clips they make for one look's rig: the body pivot, its wings and feet.
#include "platform/AnimationClip.h"
#include "units/UnitPose.h"

#include <memory>
#include <string>
#include <vector>

struct UnitLook;
struct UnitLookAnimation;

class UnitMotion {
public:
    static const std::vector<std::string>& Names();
    static bool Knows(const std::string& motion);
    // The pose of a motion at progress 0 to 1 through its clip; the rest pose for an unknown motion.
    static UnitPose Sample(const std::string& motion, float progress);
    // The clip of one animation record, animating "Body" and the wings and feet below it.
    static std::shared_ptr<const AnimationClip> MakeClip(const UnitLookAnimation& animation,
                                                         const UnitLook& look);
};
