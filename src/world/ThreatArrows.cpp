/*
 * Once per late update, projects the active units of the current room onto the screen and gives an
 * arrow to each one that falls outside it, while arrows last. Build has to run first, because
 * placing a unit dereferences the arrow. Arrows are handed out from index zero, so those below the
 * shown count are in use and the rest are hidden.
 */
#include "world/ThreatArrows.h"

#include "game/GameFlow.h"
#include "level/LevelController.h"
#include "level/Room.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "units/Enemy.h"
#include "world/MapController.h"

#include <algorithm>
#include <cmath>

namespace {
const Color ARROW{1.0f, 0.84f, 0.2f, 1.0f};
const Color EDGE{0.08f, 0.07f, 0.16f, 1.0f};
constexpr float ARROW_RADIUS = 0.011f;
constexpr float ARROW_LENGTH = 0.026f;
// Aim at a unit's middle, not its feet.
constexpr float UNIT_MIDDLE = 0.55f;
// Arrows keep above the remote in the lower right: no lower than this share of the width below the
// middle of the screen.
constexpr float LOWEST_BELOW_MIDDLE = 0.12f;

std::shared_ptr<Material> Flat(const Color& color, const char* name) {
    auto material = Material::Create(color, name);
    material->unlit = true;
    return material;
}
} // namespace

void ThreatArrows::Build() {
    Scene& scene = Object().GetScene();
    Scene::BuildScope build(scene);
    auto mark = Flat(ARROW, "ThreatArrow");
    auto edge = Flat(EDGE, "ThreatArrowEdge");
    for (GameObject*& arrow : _arrows) {
        arrow = scene.CreateObject("ThreatArrow", &Object());
        arrow->AddComponent<MeshRenderer>(Mesh::Cone(ARROW_RADIUS, ARROW_LENGTH, 3), mark);
        GameObject* back = scene.CreateObject("Edge", arrow);
        // The edge is the same cone made larger and shifted a little along z, so it sticks out
        // around the arrow as a dark rim.
        back->SetLocalPosition(Vec3(0.0f, -0.002f, 0.004f));
        back->SetLocalScale(Vec3(1.45f, 1.35f, 1.0f));
        back->AddComponent<MeshRenderer>(Mesh::Cone(ARROW_RADIUS, ARROW_LENGTH, 3), edge);
        arrow->SetActive(false);
    }
}

LevelController* ThreatArrows::CurrentLevel() {
    MapController* maps = GameFlow::Maps();
    GameObject* level = maps ? maps->CurrentLevelGO() : nullptr;
    return level ? level->GetComponentInChildren<LevelController>() : nullptr;
}

void ThreatArrows::LateUpdate() {
    _shown = 0;
    Camera* camera = Object().GetComponent<Camera>();
    LevelController* level = CurrentLevel();
    if (camera && level)
        for (Room& room : level->ListOfRoom()) {
            if (room.roomId != level->CurrentRoomIndex()) continue;
            for (Enemy* unit : room.listOfEnemyInRoom) {
                // When the arrows run out, later units in the room's list get none; the order is
                // the list's, not the distance.
                if (_shown == MAX_ARROWS) break;
                if (!unit || !unit->Object().ActiveInHierarchy()) continue;
                // A unit in view uses up no arrow, so the next unit tries the same one.
                if (!Place(*_arrows[_shown], *camera, *unit)) continue;
                _targets[_shown] = unit;
                if (!_arrows[_shown]->ActiveSelf()) _arrows[_shown]->SetActive(true);
                ++_shown;
            }
        }
    // Also runs without a camera or a level, which then hides all the arrows and drops their
    // targets.
    for (int i = _shown; i < MAX_ARROWS; ++i) {
        _targets[i] = nullptr;
        if (_arrows[i] && _arrows[i]->ActiveSelf()) _arrows[i]->SetActive(false);
    }
}

bool ThreatArrows::Place(GameObject& arrow, const Camera& camera, const Enemy& unit) const {
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    const Vec3 at = camera.WorldToScreenPoint(unit.Object().Position() + Vec3(0.0f, UNIT_MIDDLE, 0.0f));
    // The depth test comes first because a point behind the camera can still project inside the
    // screen's rectangle.
    if (at.z > 0.0f && at.x >= 0.0f && at.x <= width && at.y >= 0.0f && at.y <= height) return false;
    const Vec2 middle(width * 0.5f, height * 0.5f);
    Vec2 way = Vec2(at) - middle;
    if (at.z <= 0.0f) way = -way; // behind: the projection is mirrored through the middle
    // A unit projected onto the exact middle gives no direction, and normalizing a zero vector
    // would fail; such an arrow points right.
    if (glm::dot(way, way) < 1e-6f) way = Vec2(1.0f, 0.0f);
    // Out along the way to the edge of the inset screen.
    const float margin = MARGIN * width;
    const Vec2 reach(middle.x - margin, middle.y - margin);
    // The smaller ratio is the side met first. On a 1000 by 2000 screen the reach is 430 by 930; a
    // way of (860, 465) gives the smaller of 0.5 and 2, so the arrow lands at (930, 1232.5). The
    // tiny floors avoid a division by zero.
    const float t = std::min(reach.x / std::max(std::fabs(way.x), 1e-6f), reach.y / std::max(std::fabs(way.y), 1e-6f));
    Vec2 edge = middle + way * t;
    // Only the height is raised; the rotation below still uses the true direction.
    edge.y = std::max(edge.y, middle.y - LOWEST_BELOW_MIDDLE * width);
    arrow.SetPosition(camera.ScreenToWorldPoint(Vec3(edge.x, edge.y, DISTANCE)));
    // The cone's tip (+y) points the way, in the plane of the screen.
    const Vec2 d = glm::normalize(way);
    // A way to the right gives -90 degrees, which turns +y onto +x; straight up gives 0.
    const Quat inView = glm::angleAxis(std::atan2(-d.x, d.y), Vec3(0.0f, 0.0f, 1.0f));
    arrow.SetRotation(camera.Object().Rotation() * inView);
    return true;
}
