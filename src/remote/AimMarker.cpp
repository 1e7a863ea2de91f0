#include "remote/AimMarker.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "remote/FaceCamera.h"
#include "remote/RemoteController.h"

#include <cmath>

namespace {
// Just off the surface, so the ring never sinks into it.
constexpr float SURFACE_LIFT = 0.02f;
// Light marks with a dark edge: they read on the pale floors and on the red, crimson and dark units alike.
const Color MARK{1.0f, 1.0f, 1.0f, 1.0f};
const Color EDGE{0.08f, 0.07f, 0.16f, 1.0f};
const Color SIGHT_MARK{0.75f, 1.0f, 0.75f, 1.0f};

std::shared_ptr<Material> Flat(const Color& color, const char* name) {
    auto material = Material::Create(color, name);
    material->unlit = true;
    return material;
}

GameObject* Part(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, const Vec3& at, const Vec3& scale = Vec3(1.0f)) {
    GameObject* part = parent.GetScene().CreateObject(name, &parent);
    part->SetLocalPosition(at);
    part->SetLocalScale(scale);
    part->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return part;
}

// The ring on a surface: a thin light ring on a wider dark one, lying in the object's xz plane; radius 1.
GameObject* BuildRing(Scene& scene) {
    GameObject* ring = scene.CreateObject("AimRing");
    Part(*ring, "Edge", Mesh::Torus(1.0f, 0.22f, 28, 6), Flat(EDGE, "AimEdge"), Vec3(0.0f));
    Part(*ring, "Mark", Mesh::Torus(1.0f, 0.12f, 28, 6), Flat(MARK, "AimMark"), Vec3(0.0f, 0.16f, 0.0f));
    return ring;
}

// The sight on a target: a ring with four ticks pointing out, standing in the object's xy plane and turned
// to the eye; radius 1.
GameObject* BuildSight(Scene& scene) {
    GameObject* sight = scene.CreateObject("AimSight");
    sight->AddComponent<FaceCamera>();
    GameObject* face = scene.CreateObject("Face", sight);
    face->SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    Part(*face, "Edge", Mesh::Torus(1.0f, 0.26f, 28, 6), Flat(EDGE, "AimEdge"), Vec3(0.0f, -0.2f, 0.0f));
    Part(*face, "Mark", Mesh::Torus(1.0f, 0.14f, 28, 6), Flat(SIGHT_MARK, "AimSightMark"), Vec3(0.0f));
    const Vec3 ticks[] = {{1.55f, 0.0f, 0.0f}, {-1.55f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.55f}, {0.0f, 0.0f, -1.55f}};
    for (const Vec3& at : ticks) {
        const Vec3 size = std::fabs(at.x) > 0.0f ? Vec3(0.7f, 0.2f, 0.22f) : Vec3(0.22f, 0.2f, 0.7f);
        Part(*face, "TickEdge", Mesh::Box(Vec3(1.0f)), Flat(EDGE, "AimEdge"), at - Vec3(0.0f, 0.1f, 0.0f),
             size + Vec3(0.2f, 0.0f, 0.2f));
        Part(*face, "Tick", Mesh::Box(Vec3(1.0f)), Flat(SIGHT_MARK, "AimSightMark"), at, size);
    }
    return sight;
}
} // namespace

AimMarker* AimMarker::Build(RemoteController& remote) {
    Scene& scene = remote.Object().GetScene();
    Scene::BuildScope build(scene);
    auto* marker = remote.Object().AddComponent<AimMarker>();
    marker->Configure(&remote, BuildRing(scene), BuildSight(scene));
    return marker;
}

void AimMarker::Configure(RemoteController* remote, GameObject* ring, GameObject* sight) {
    _remote = remote;
    _ring = ring;
    _sight = sight;
    Show(Shows::Nothing);
}

void AimMarker::LateUpdate() {
    GameObject* ray = _remote ? _remote->RayNode() : nullptr;
    if (!ray || !_remote->Object().ActiveInHierarchy()) {
        Show(Shows::Nothing);
        return;
    }
    const Vec3 origin = ray->Position();
    const Vec3 direction = -ray->Forward();
    if (_remote->TargetEnemy()) {
        const Vec3 hit = _remote->HitPoint();
        const Vec3 towardEye = glm::normalize(origin - hit);
        _sight->SetPosition(hit + towardEye * SIGHT_LIFT);
        _sight->SetLocalScale(Vec3(SizeAt(_sight->Position())));
        Show(Shows::Target);
        return;
    }
    // The unit layer alone gives the target; a surface behind it (or none) is where the ray ends.
    RaycastHit surface;
    if (!Physics::Raycast(origin, direction, _remote->RayCastLength(), SURFACE_MASK, surface)) {
        Show(Shows::Nothing);
        return;
    }
    const Vec3 up = glm::dot(surface.normal, surface.normal) > 0.5f ? surface.normal : Vec3(0.0f, 1.0f, 0.0f);
    const Vec3 along = std::fabs(up.y) > 0.9f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    // The ring's own +y stands along the surface's normal.
    _ring->SetRotation(MathUtil::LookRotation(glm::cross(glm::cross(up, along), up), up));
    _ring->SetPosition(surface.point + up * SURFACE_LIFT);
    _ring->SetLocalScale(Vec3(SizeAt(surface.point)));
    Show(Shows::Surface);
}

void AimMarker::OnDisable() {
    Show(Shows::Nothing);
}

void AimMarker::Show(Shows what) {
    _showing = what;
    if (_ring && _ring->ActiveSelf() != (what == Shows::Surface)) _ring->SetActive(what == Shows::Surface);
    if (_sight && _sight->ActiveSelf() != (what == Shows::Target)) _sight->SetActive(what == Shows::Target);
}

float AimMarker::SizeAt(const Vec3& point) const {
    Camera* camera = Camera::Main();
    const float distance = camera ? glm::length(point - camera->Object().Position()) : 5.0f;
    return SIZE_PER_METRE * distance;
}
