/*
 * Passes the game's physics calls on to the scene it owns, turns a left mouse press into a tap
 * through the main camera, and times each step. The step time and count are file-wide, so they add
 * up over every PhysicsWorld and are not reset here.
 */
#include "platform/PhysicsWorld.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/ReservedSolver.h"

#include <chrono>

namespace {
double g_stepSeconds = 0.0;
uint64_t g_steps = 0;
} // namespace

// A count of zero or less falls back to the default size.
PhysicsWorld::PhysicsWorld(int bodies)
    : _scene(std::make_unique<PhysicsScene>(bodies > 0 ? bodies : DEFAULT_BODIES)) {}

// Defined here, where PhysicsScene is a complete type, as the unique_ptr must be able to delete
// it.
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
    const auto started = std::chrono::steady_clock::now();
    _scene->Step(dt);
    g_stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ++g_steps;
}

double PhysicsWorld::StepSeconds() {
    return g_stepSeconds;
}

uint64_t PhysicsWorld::Steps() {
    return g_steps;
}

void PhysicsWorld::ObjectDestroyed(GameObject& object) {
    _scene->ForgetObject(object);
}

void PhysicsWorld::ComponentDestroyed(Component& component) {
    _scene->ForgetComponent(component);
}

// Sets the default that a ReservedSolver reads when constructed without a choice of rows. The
// result may differ from the request: a build without the inline rows answers Stock even when
// asked for Inline.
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
