#include "platform/PhysicsWorld.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/ReservedSolver.h"

PhysicsWorld::PhysicsWorld(int bodies)
    : _scene(std::make_unique<PhysicsScene>(bodies > 0 ? bodies : DEFAULT_BODIES)) {}

PhysicsWorld::~PhysicsWorld() = default;

GameObject* PhysicsWorld::Tap(const Ray& ray) {
    return _scene->Tap(ray.origin, ray.direction);
}

void PhysicsWorld::BeginFrame() {
    if (!Input::GetMouseButtonDown(0)) return;
    // A press on a panel, an ad card, a hint or any other UI graphic that takes the pointer is the UI's
    // alone: it must not also press the collider seen behind it.
    if (Canvas::PointerOverUi(Input::MousePosition())) return;
    if (Camera* camera = Camera::Main()) Tap(camera->ScreenPointToRay(Input::MousePosition()));
}

void PhysicsWorld::PhysicsStep(float dt) {
    _scene->Step(dt);
}

void PhysicsWorld::ObjectDestroyed(GameObject& object) {
    _scene->ForgetObject(object);
}

void PhysicsWorld::ComponentDestroyed(Component& component) {
    _scene->ForgetComponent(component);
}

PhysicsWorld::Solver PhysicsWorld::UseSolver(Solver solver) {
    ReservedSolver::SetDefaultRows(solver == Solver::Stock ? ReservedSolver::Rows::Stock : ReservedSolver::Rows::Vector);
    return SolverInUse();
}

PhysicsWorld::Solver PhysicsWorld::SolverInUse() {
    return ReservedSolver::DefaultRows() == ReservedSolver::Rows::Stock ? Solver::Stock : Solver::Inline;
}

uint64_t PhysicsWorld::LibraryAllocations() {
    return PhysicsScene::BulletAllocations();
}
