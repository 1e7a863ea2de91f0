#pragma once
// The gradient behind everything, from the bottom colour below the horizon to the top colour overhead.
// The level turns it with SetRotation. Distant surfaces fade softly into the horizon colour.
#include "platform/Math.h"

class Sky {
public:
    static void SetColors(const Color& top, const Color& bottom);
    static Color Top();
    static Color Bottom();
    static void SetRotation(const Quat& rotation);
    static Quat Rotation();
    // Distance haze: starts at start, full at end (scene units); end <= start turns it off.
    static void SetFog(float start, float end);
    static float FogStart();
    static float FogEnd();
};
