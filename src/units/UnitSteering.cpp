/*
 * Moves and turns a unit along directions that Towards or Ahead work out. Both Step and Turn go
 * through the physics body when there is one and set the object directly otherwise. Step scales by
 * the fixed time step and Turn by the frame's time, so each depends on being called at its own
 * pace.
 */
#include "units/UnitSteering.h"

#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "units/Enemy.h"

#include <algorithm>

namespace {
constexpr float TINY = 1e-5f;
} // namespace

void UnitSteering::Attach(GameObject& unit, Rigidbody* body) {
    _unit = &unit;
    _body = body;
}

void UnitSteering::Step(const Vec3& direction, float speed) const {
    if (!_unit) return;
    // The height part of direction counts too. At speed 3 and a fixed step of 0.02, the unit moves
    // 0.06.
    Vec3 to = _unit->Position() + direction * speed * Time::FixedDeltaTime();
    if (_body)
        _body->MovePosition(to);
    else
        _unit->SetPosition(to);
}

void UnitSteering::Turn(const Vec3& direction, float rate) const {
    if (!_unit) return;
    Vec3 flat(direction.x, 0.0f, direction.z);
    // A direction that is almost vertical has no usable yaw, so the unit keeps its rotation.
    if (glm::length(flat) < TINY) return;
    Quat goal = MathUtil::YawRotation(flat.x, flat.z);
    Quat now = _unit->Rotation();
    // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
    // the shorter way round.
    if (glm::dot(now, goal) < 0.0f) goal = -goal;
    // A turn never overshoots its goal nor runs backwards, whatever the look's speed says.
    float t = std::clamp(rate * Time::DeltaTime(), 0.0f, 1.0f);
    // A straight blend of two unit quaternions comes out shorter than one, so it is normalised
    // before use as a rotation.
    Quat turned = glm::normalize(glm::lerp(now, goal, t));
    if (_body)
        _body->MoveRotation(turned);
    else
        _unit->SetRotation(turned);
}

// When the answer is false, direction is left as it was, so the caller must test the result before
// using it.
bool UnitSteering::Towards(const Vec3& point, Vec3& direction) const {
    if (!_unit) return false;
    Vec3 d = point - _unit->Position();
    float len = glm::length(d);
    if (len < TINY) return false;
    direction = d / len;
    return true;
}

bool UnitSteering::Ahead(Vec3& direction) const {
    if (!_unit) return false;
    Vec3 ahead = _unit->Forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) < TINY) return false;
    direction = glm::normalize(ahead);
    return true;
}

bool UnitSteering::Within(const Vec3& point, float distance) const {
    // A point at exactly the given distance does not count as within.
    return _unit && glm::distance(_unit->Position(), point) < distance;
}

Enemy* UnitSteering::Nearest(const Enemy& self, const std::vector<Enemy*>& list) const {
    if (!_unit || list.empty()) return nullptr;
    const Vec3 here = _unit->Position();
    Enemy* candidate = list.front();
    float best = glm::distance(here, candidate->Object().Position());
    for (Enemy* e : list) {
        if (e == &self) continue;
        float d = glm::distance(here, e->Object().Position());
        if (d < best) {
            best = d;
            candidate = e;
        }
    }
    return candidate;
}

// Rotation about y is left free, so that Turn still works.
void UnitSteering::FreezeUpright() const {
    if (_body)
        _body->SetConstraints(Rigidbody::FREEZE_POSITION_Y | Rigidbody::FREEZE_ROTATION_X |
                              Rigidbody::FREEZE_ROTATION_Z);
}
