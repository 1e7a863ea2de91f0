#include "platform/PhysicsWorld.h"

#include "platform/physics/PhysicsScene.h"

PhysicsWorld::PhysicsWorld() : _scene(std::make_unique<PhysicsScene>()) {}

PhysicsWorld::~PhysicsWorld() = default;

GameObject* PhysicsWorld::Tap(const Vec3& origin, const Vec3& direction) { return _scene->Tap(origin, direction); }

void PhysicsWorld::BeginFrame() {}

void PhysicsWorld::PhysicsStep(float dt) { _scene->Step(dt); }

void PhysicsWorld::ObjectDestroyed(GameObject& object) { _scene->ForgetObject(object); }

void PhysicsWorld::ComponentDestroyed(Component& component) { _scene->ForgetComponent(component); }
