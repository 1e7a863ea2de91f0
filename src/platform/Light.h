#pragma once
// The sun: one directional light shining along its object's +z, plus the soft two-colour ambient that
// fills the shadows (sky colour from above, ground colour from below).
#include "platform/Component.h"
#include "platform/Math.h"

class Light : public Component {
public:
    Light();
    ~Light() override;

    // The first enabled light on an active object; none when there is none (the renderer then uses a default
    // sun).
    static Light* Main();

    Color color = MathUtil::Hex(0xFFF4E0);
    float intensity = 1.0f;

    static void SetAmbient(const Color& sky, const Color& ground);
    static Color AmbientSky();
    static Color AmbientGround();
};
