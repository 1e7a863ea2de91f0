/*
 * Connects a component's physics settings to the Bullet body that stands for it in the current
 * scene. Setters store the value in the component and then pass it on to the body or the scene.
 * Velocity getters read the live body when there is one and the stored value otherwise. Vectors
 * and rotations from callers go through Accept before they reach Bullet. Enabling adds the
 * component to the scene and disabling removes it; without a scene both do nothing.
 */
#include "platform/Rigidbody.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

namespace {
PhysicsScene* World() {
    return PhysicsScene::Current();
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quat& q) {
    return Finite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w);
}
} // namespace

// A NaN or infinity would spread through Bullet's world; the value is dropped and named once.
bool Rigidbody::Accept(bool finite, const char* operation) {
    if (finite) return true;
    // One flag serves all operations: after a bad SetVelocity, a bad AddForce on the same
    // component is dropped without a message.
    if (!_warnedNotFinite) {
        _warnedNotFinite = true;
        Log::Info("Rigidbody on " + Object().name + ": " + operation +
                  " got a value that is not a number; ignored");
    }
    return false;
}

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    if (World()) World()->ApplyRigidbodySettings(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (_body) World()->ApplyGravitySetting(*_body);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (World()) World()->ApplyRigidbodySettings(*this);
}

void Rigidbody::SetConstraints(int constraints) {
    _constraints = constraints;
    if (World()) World()->ApplyRigidbodySettings(*this);
}

Vec3 Rigidbody::Velocity() const {
    return _body ? ToVec3(_body->Rigid()->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (!Accept(Finite(velocity), "SetVelocity")) return;
    _velocity = velocity;
    if (!_body) return;
    _body->Rigid()->setLinearVelocity(ToBt(velocity));
    // Bullet does not integrate a sleeping body, so without this the new velocity would have no
    // effect until something else woke it.
    _body->Rigid()->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
    return _body ? ToVec3(_body->Rigid()->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (!Accept(Finite(velocity), "SetAngularVelocity")) return;
    _angularVelocity = velocity;
    if (!_body) return;
    _body->Rigid()->setAngularVelocity(ToBt(velocity));
    _body->Rigid()->activate(true);
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!Accept(Finite(position), "MovePosition")) return;
    if (!_body) {
        Object().SetPosition(position);
        return;
    }
    // Only the target is recorded here and the object stays where it is; a second call before the
    // target is used replaces the first.
    _body->hasMove = true;
    _body->movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    // The length test keeps out a zero quaternion, which the normalize below would divide by zero.
    if (!Accept(Finite(rotation) && glm::length(rotation) > 1e-6f, "MoveRotation")) return;
    if (!_body) {
        Object().SetRotation(rotation);
        return;
    }
    _body->hasTurn = true;
    _body->moveRotation = glm::normalize(rotation);
}

Vec3 Rigidbody::Position() const {
    return Object().Position();
}

Quat Rigidbody::Rotation() const {
    return Object().Rotation();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // A missing or kinematic body is turned away before the value is checked, so a bad force there
    // is not logged either.
    if (!_body || _isKinematic || !Accept(Finite(force), "AddForce")) return;
    btRigidBody* rb = _body->Rigid();
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        rb->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so multiplying first cancels it: acceleration 10 at
        // mass 2 becomes force 20. The floor keeps a zero mass from wiping out the force.
        rb->applyCentralForce(f * std::max(1e-4f, _mass));
        break;
    case ForceMode::Impulse:
        rb->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // The same for an impulse: a velocity change of 3 at mass 2 needs an impulse of 6.
        rb->applyCentralImpulse(f * std::max(1e-4f, _mass));
        break;
    }
    rb->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!_body || _isKinematic || !Accept(Finite(torque), "AddTorque")) return;
    btRigidBody* rb = _body->Rigid();
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
        rb->applyTorque(t);
        break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange:
        rb->applyTorqueImpulse(t);
        break;
    }
    rb->activate(true);
}

void Rigidbody::AddExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vec3 position = Position();
    const float distance = glm::length(position - centre);
    if (radius > 0.0f && distance > radius) return;
    // Strength falls linearly to zero at the radius: distance 1 of radius 4 leaves 0.75. A radius
    // of zero or less means no limit and full strength everywhere.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The modifier lowers the point the push comes from, while the falloff keeps the true centre.
    // A body 3 to the side with modifier 4 gets away (3, 4, 0), so direction (0.6, 0.8, 0).
    Vec3 away = position - (centre - Vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    // A body right at the centre goes straight up.
    away = length > 1e-6f ? away / length : Vec3(0.0f, 1.0f, 0.0f);
    AddForce(away * (strength * falloff), mode);
}

void Rigidbody::ResetShape() {
    if (!World()) return;
    // Taking the component out and adding it again makes the scene set it up anew; an inactive one
    // stays out until OnEnable.
    World()->RemoveRigidbody(*this);
    if (IsActiveAndEnabled()) World()->AddRigidbody(*this);
}

void Rigidbody::OnEnable() {
    if (World()) World()->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (World()) World()->RemoveRigidbody(*this);
}
