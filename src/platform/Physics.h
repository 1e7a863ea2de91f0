#pragma once
// Queries and global switches of the physics world. Layer masks are 32-bit ints with bit (1 << layer).
#include "platform/Math.h"
#include "platform/Ray.h"

class Collider;
class GameObject;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    GameObject* object = nullptr; // the hit collider's own object
};

class Physics {
public:
    static constexpr int ALL_LAYERS = ~0;

    // Nearest non-trigger collider on the masked layers along the ray; false when nothing is hit.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                        RaycastHit& out);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& out) {
        return Raycast(origin, direction, maxDistance, ALL_LAYERS, out);
    }
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& out) {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask, out);
    }
    // Switches contacts between two layers off (ignore) or back on; bodies already overlapping touch again.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void SetGravity(const Vec3& gravity);
    static Vec3 Gravity();
};
