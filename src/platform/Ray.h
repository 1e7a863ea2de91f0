#pragma once
// A half-line from origin along a unit direction, as cameras and physics queries use it.
#include "platform/Math.h"

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
