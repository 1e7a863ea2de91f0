#pragma once
// Turns its object about its own up axis: the ring of stars over a stunned unit, the summoning swirl.
#include "platform/Component.h"

class EffectSpin : public Component {
public:
    float degreesPerSecond = 180.0f;

protected:
    void Update() override;
};
