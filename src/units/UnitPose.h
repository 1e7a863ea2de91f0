#pragma once
// Where a unit's body and limbs are at one moment of a motion, relative to their rest pose.
#include "platform/Math.h"

struct UnitPose {
    Vec3 offset{0.0f}; // body position
    Vec3 euler{0.0f};  // body rotation, degrees
    Vec3 squash{1.0f}; // body scale factor
    float flap = 0.0f; // wing lift, degrees
    float step = 0.0f; // feet swing, -1 to 1
};
