// What the game asks of the world between steps: rays, taps and the character's sweep.
#include "platform/physics/PhysicsScene.h"

#include "platform/CharacterController.h"
#include "platform/GameObject.h"
#include "platform/physics/CharacterSweepCallback.h"
#include "platform/physics/MaskedRayCallback.h"
#include "platform/physics/SceneHelpers.h"
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

using namespace scene_detail;

// Fills out and returns true only on a hit; every false return leaves out as the caller had it.
// The direction may have any usable length, since it is divided by that length, so distances come
// back in world units.
bool PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                           bool withTriggers, RaycastHit& out) {
    constexpr float LONGEST_RAY = 1e5f;
    const float length = glm::length(direction);
    // Written as negated comparisons so that a NaN length or distance is refused too; a near-zero
    // direction would otherwise be divided by its own length.
    if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return false;
    // An infinite maxDistance is cut to 100000, so the end point stays finite and the hit fraction
    // can be turned back into a distance.
    const float reach = std::min(maxDistance, LONGEST_RAY);
    const Vec3 end = origin + direction / length * reach;
    SyncTransforms();
    MaskedRayCallback callback(ToBt(origin), ToBt(end), layerMask, withTriggers);
    _world->rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    if (!callback.hasHit()) return false;
    const PhysicsBody* body = BodyOf(callback.m_collisionObject);
    out.point = ToVec3(callback.m_hitPointWorld);
    out.normal = glm::normalize(ToVec3(callback.m_hitNormalWorld));
    // The fraction runs along the shortened ray, so it is scaled by reach and not by maxDistance:
    // 0.25 of a reach of 40 is 10.
    out.distance = callback.m_closestHitFraction * reach;
    out.collider = body->collider;
    // A rigid body with one part needs no child index. With several, the index from the callback
    // picks the part, and an index out of range leaves the body's own collider.
    if (body->IsRigid() && body->partColliders.size() == 1)
        out.collider = body->partColliders[0];
    else if (body->IsRigid() && callback.part >= 0 &&
             callback.part < static_cast<int>(body->partColliders.size()))
        out.collider = body->partColliders[callback.part];
    out.object = out.collider ? &out.collider->Object() : body->object;
    return true;
}

GameObject* PhysicsScene::Tap(const Vec3& origin, const Vec3& direction) {
    constexpr float TAP_REACH = 1000.0f;
    RaycastHit hit;
    if (!Raycast(origin, direction, TAP_REACH, Physics::ALL_LAYERS, true, hit)) return nullptr;
    GameObject& object = *hit.object;
    const auto& components = object.Components();
    // The size and Reachable are checked again on each round because OnTapped runs game code,
    // which may change the component list or the object itself.
    for (size_t i = 0; i < components.size() && Reachable(object); ++i) {
        Component* c = components[i].get();
        if (!c->_destroyed) c->OnTapped();
    }
    return &object;
}

// Sweeps the capsule along delta and, at each hit, slides what is left along the surface, for at
// most four sweeps; motion still left after the fourth is dropped. Returns whether a surface hit
// on the way was flat enough to stand on, so a delta too short to sweep returns false.
bool PhysicsScene::MoveCharacter(CharacterController& controller, const Vec3& delta) {
    // Kept between the capsule and what it stops at, so the next sweep does not start inside.
    constexpr float SKIN = 0.01f;
    constexpr int MAX_SLIDES = 4;
    PhysicsBody& body = *controller._body;
    // Takes in a layer or pose changed since the last sync, so the sweep starts where the object
    // is now.
    SyncBody(body, false);
    GameObject& object = *body.object;
    const Vec3 offset = body.syncedRotation * ScaledCenter(controller, body.syncedScale);
    Vec3 position = body.syncedPosition + offset;
    Vec3 remaining = delta;
    // Compared with the height of a unit normal: a limit of 60 degrees gives 0.5, so a normal with
    // y 0.7 is ground and one with y 0.3 is not.
    const float groundCos = std::cos(controller.SlopeLimit() * MathUtil::DEG2RAD);
    bool grounded = false;
    const auto* shape = static_cast<const btConvexShape*>(body.shape.get());
    for (int slide = 0; slide < MAX_SLIDES; ++slide) {
        const float length = glm::length(remaining);
        if (length < 1e-6f) break;
        const Vec3 direction = remaining / length;
        const btTransform from(btQuaternion::getIdentity(), ToBt(position));
        const btTransform to(btQuaternion::getIdentity(), ToBt(position + remaining));
        CharacterSweepCallback callback(from.getOrigin(), to.getOrigin(), ToBt(direction), body, *this);
        _world->convexSweepTest(shape, from, to, callback);
        if (!callback.hasHit()) {
            position += remaining;
            break;
        }
        // A hit at 0.5 of a 0.2 sweep allows 0.1, less the skin 0.09. A hit nearer than the skin
        // gives zero, not a step backwards.
        const float travel = std::max(0.0f, callback.m_closestHitFraction * length - SKIN);
        position += direction * travel;
        const Vec3 normal = glm::normalize(ToVec3(callback.m_hitNormalWorld));
        if (normal.y >= groundCos) grounded = true;
        const Vec3 left = remaining - direction * travel;
        // Removes the part going into the surface: (3, -2, 0) left over on a floor with normal (0,
        // 1, 0) becomes (3, 0, 0).
        remaining = left - normal * glm::dot(left, normal);
    }
    // The sweep moved the capsule's centre, so the offset comes off again. The object is set
    // first, because PlaceStandalone records its transform stamp and the next sync then does not
    // take this move for a new one.
    object.SetPosition(position - offset);
    PlaceStandalone(body, object.Position(), object.Rotation());
    return grounded;
}

