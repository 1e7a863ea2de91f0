#pragma once
// How a unit walks and turns: a physics move along a direction at its speed each fixed step, a turn
// towards where it goes that never overshoots, and the ways to its states' targets (a point, the nearest
// unit of a list, straight ahead).
#include "platform/Math.h"

#include <vector>

class Enemy;
class GameObject;
class Rigidbody;

// Until it is attached to its unit it does nothing.
class UnitSteering {
public:
    void Attach(GameObject& unit, Rigidbody* body);

    // One fixed step along direction (a unit vector) at speed.
    void Step(const Vec3& direction, float speed) const;
    // Turns towards the flat part of direction by rate times the frame's time (at most all the way).
    void Turn(const Vec3& direction, float rate) const;
    // The unit vector from the unit to point; false when it stands there.
    bool Towards(const Vec3& point, Vec3& direction) const;
    // The flat direction the unit faces; false when it faces straight up or down.
    bool Ahead(Vec3& direction) const;
    bool Within(const Vec3& point, float distance) const;
    // The nearest unit of list other than self (on equal distances the earlier one); the list's first
    // when no other is nearer, none for an empty list.
    Enemy* Nearest(const Enemy& self, const std::vector<Enemy*>& list) const;
    // The body stays on its height and upright whatever pushes it (a blow that lands on the player).
    void FreezeUpright() const;

private:
    GameObject* _unit = nullptr;
    Rigidbody* _body = nullptr;
};
