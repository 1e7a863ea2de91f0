#pragma once
// A light shake of the player's view on the big moments (a skill that takes a unit, a hit on the boss).
// It moves the camera a few millimetres about its resting place for a moment and never turns it, so the
// aim is kept. One lives on the player's camera; the static call does nothing while there is none.
#include "platform/Component.h"
#include "platform/Math.h"

class ViewShake : public Component {
public:
    static constexpr float LIGHT = 0.012f; // metres at the start of a shake
    static constexpr float LENGTH = 0.25f; // seconds, unscaled: a frozen moment still shakes

    static void Shake(float strength = LIGHT);
    // For checks: the offset from the resting place this frame.
    Vec3 Offset() const { return _offset; }
    bool Shaking() const { return _left > 0.0f; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    static ViewShake* _current;
    Vec3 _rest{0.0f};
    Vec3 _offset{0.0f};
    float _strength = 0.0f;
    float _left = 0.0f;
};
