#include "level/ViewShake.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

ViewShake* ViewShake::_current = nullptr;

namespace {
// Two unrelated wobbles across and up: it reads as a jolt, not a sway (and takes nothing from the
// game's random numbers, so a seeded game plays the same).
constexpr float ACROSS_HZ = 31.0f;
constexpr float UP_HZ = 23.0f;
} // namespace

void ViewShake::Awake() {
    _current = this;
    _rest = Object().LocalPosition();
}

void ViewShake::OnDestroy() {
    if (_current == this) _current = nullptr;
}

void ViewShake::Shake(float strength) {
    if (!_current) return;
    if (_current->_left <= 0.0f) _current->_rest = _current->Object().LocalPosition();
    _current->_strength = std::max(strength, _current->_left > 0.0f ? _current->_strength : 0.0f);
    _current->_left = LENGTH;
}

void ViewShake::LateUpdate() {
    if (_left <= 0.0f) return;
    _left = std::max(0.0f, _left - Time::UnscaledDeltaTime());
    const float fade = _left / LENGTH;
    const float t = LENGTH - _left;
    _offset = _left > 0.0f ? Vec3(std::sin(t * ACROSS_HZ * 6.2831853f), std::sin(t * UP_HZ * 6.2831853f + 1.3f), 0.0f) *
                                 (_strength * fade)
                           : Vec3(0.0f);
    Object().SetLocalPosition(_rest + _offset);
}
