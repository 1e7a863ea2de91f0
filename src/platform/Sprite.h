#pragma once
// A named rectangle of the UI atlas. Sliced sprites keep their borders (rounded corners) unstretched.
#include "platform/Math.h"

#include <string>

struct Sprite {
    std::string name;
    Vec2 position{0.0f}; // top-left corner in the atlas, pixels
    Vec2 size{0.0f};     // pixels; also the native size in canvas units
    Vec4 border{0.0f};   // left, bottom, right, top, pixels
    Vec2 uvMin{0.0f};    // texture coordinates of the top-left corner
    Vec2 uvMax{0.0f};    // of the bottom-right corner

    bool Sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};
