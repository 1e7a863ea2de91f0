/*
 * Holds the sky's colours, rotation and fog range as process-wide values, stored as given and read
 * back unchanged.
 */
#include "platform/Sky.h"

namespace {
Color g_top = MathUtil::Hex(0x7CC8FF);
Color g_bottom = MathUtil::Hex(0xFFE2C6);
Quat g_rotation{1.0f, 0.0f, 0.0f, 0.0f};
float g_fogStart = 30.0f;
float g_fogEnd = 120.0f;
} // namespace

void Sky::SetColors(const Color& top, const Color& bottom) {
    g_top = top;
    g_bottom = bottom;
}

Color Sky::Top() {
    return g_top;
}
Color Sky::Bottom() {
    return g_bottom;
}
void Sky::SetRotation(const Quat& rotation) {
    g_rotation = rotation;
}
Quat Sky::Rotation() {
    return g_rotation;
}

// The world shader fogs only when the end lies beyond the start, so equal values mean no fog.
void Sky::SetFog(float start, float end) {
    g_fogStart = start;
    g_fogEnd = end;
}

float Sky::FogStart() {
    return g_fogStart;
}
float Sky::FogEnd() {
    return g_fogEnd;
}
