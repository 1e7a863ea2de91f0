/*
 * Moves an object through the physics scene that holds it, or by plain translation without one,
 * and derives its velocity from the distance actually covered, so a blocked move yields less.
 */
#include "platform/CharacterController.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/physics/PhysicsScene.h"

#include <cmath>

void CharacterController::Move(const Vec3& delta) {
    // A NaN or infinite delta leaves position, grounding and velocity as they were.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) return;
    GameObject& object = Object();
    const Vec3 start = object.Position();
    PhysicsScene* scene = PhysicsScene::Current();
    if (scene && scene->Holds(*this)) {
        _isGrounded = scene->MoveCharacter(*this, delta);
    } else {
        object.Translate(delta);
        _isGrounded = false;
    }
    const float dt = Time::DeltaTime();
    _velocity = dt > 0.0f ? (object.Position() - start) / dt : Vec3(0.0f);
}
