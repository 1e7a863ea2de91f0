#pragma once
// Small helpers the physics scene's files share: poses between the game's objects and Bullet's bodies.
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsBody.h"

#include <cmath>
#include <vector>

namespace scene_detail {
inline bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

template <class V> bool Finite(const V& v) {
    for (int i = 0; i < V::length(); ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

inline btTransform Pose(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// Where Bullet holds a rigid body whose object is at this pose.
inline btTransform BodyPose(const PhysicsBody& body, const Vec3& position, const Quat& rotation) {
    return Pose(position + rotation * body.centre, rotation);
}

// Whether contact and tap callbacks may still reach this object.
inline bool Reachable(const GameObject& object) {
    return !object.IsDestroyed() && object.ActiveInHierarchy();
}
} // namespace scene_detail
