#pragma once
// What every instance of an instanced draw carries, and where the world shader reads it: the model
// matrix, a colour factor and an added glow. The tint and the glow are what let renderers that look
// different (a unit's body in its own colour) still share one material and go out in one call.
#include "platform/Math.h"

#include <cstddef>

struct InstanceRecord {
    Mat4 model;
    Color tint; // multiplies the material's colour
    Color glow; // added to the material's emission (rgb)
};

namespace InstanceLayout {
// Attribute locations: the model matrix takes four in a row from MODEL.
constexpr unsigned MODEL = 3, TINT = 7, GLOW = 8;
constexpr unsigned FIRST = MODEL, COUNT = 6;

// In a mesh's vertex array: the per-instance attributes advance once per instance.
void EnableIn(unsigned vertexArray);
// Points the per-instance attributes at the bound array buffer, from its record `first` on.
void PointAt(size_t first);
} // namespace InstanceLayout
