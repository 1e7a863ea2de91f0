/*
 * Turns parsed level data into objects below a template's root. Each template's function holds a
 * share of the data, so the data lives as long as the function may still be called. Both kinds
 * begin with the scenery; a level then gets its path, units and optional boss, joined by a
 * LevelController, while the arena gets a spawn spot and bosses handed to a SurvivalRoom.
 */
#include "level/LevelBuilder.h"

#include "game/UnitTag.h"
#include "level/LevelController.h"
#include "level/LevelData.h"
#include "level/LevelScenery.h"
#include "level/PathFollow.h"
#include "level/SurvivalRoom.h"
#include "level/UnitSpawn.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "units/Boss.h"

namespace {
// The points become children of the path object in the order of the file, and a stop differs from
// a plain point only by its tag. PathFollow is added once they all exist.
PathFollow* BuildPath(GameObject& root, const LevelData& level) {
    GameObject* path = root.GetScene().CreateObject("Path", &root);
    for (size_t i = 0; i < level.path.size(); ++i) {
        GameObject* point = root.GetScene().CreateObject("Point_" + std::to_string(i), path);
        point->SetLocalPosition(level.path[i].position);
        if (level.path[i].stop) point->SetTag(UnitTag::STOP_POINT_TAG);
    }
    return path->AddComponent<PathFollow>();
}

void SpawnAll(GameObject& parent, const std::vector<UnitSpawn>& units) {
    for (const UnitSpawn& unit : units)
        SpawnUnit(unit, &parent);
}
} // namespace

Template LevelBuilder::LevelTemplate(std::string name, std::shared_ptr<const LevelData> level) {
    return Template(std::move(name), [level](GameObject& root) { BuildLevel(root, *level); });
}

Template LevelBuilder::ArenaTemplate(std::string name, std::shared_ptr<const LevelData> arena) {
    return Template(std::move(name), [arena](GameObject& root) { BuildArena(root, *arena); });
}

void LevelBuilder::BuildLevel(GameObject& root, const LevelData& level) {
    LevelScenery::Build(root, level);
    PathFollow* path = BuildPath(root, level);
    GameObject* units = root.GetScene().CreateObject("Units", &root);
    SpawnAll(*units, level.units);
    // The boss hangs directly below the root, not below "Units" with the rest.
    if (level.boss) SpawnUnit(*level.boss, &root);
    auto* controller = root.AddComponent<LevelController>();
    UnitRegistry* registry = AddUnitRegistry(root, level);
    controller->Setup(path, registry, level.rooms, level.powerButtonCount);
    controller->SetStartYaw(level.playerYaw);
}

void LevelBuilder::BuildArena(GameObject& root, const LevelData& arena) {
    LevelScenery::Build(root, arena);
    GameObject* spawn = root.GetScene().CreateObject("Spawn", &root);
    spawn->SetLocalPosition(arena.spawn);
    spawn->SetLocalEulerAngles(Vec3(0.0f, arena.playerYaw, 0.0f));
    GameObject* bosses = root.GetScene().CreateObject("Bosses", &root);
    // Middle, left, right, in the file's order; a missing one leaves its landmark without a boss.
    Boss* placed[3] = {nullptr, nullptr, nullptr};
    // Slots are filled by position: two bosses fill middle and left, and right stays null. A
    // fourth would be spawned but not passed to SurvivalRoom.
    for (size_t i = 0; i < arena.bosses.size(); ++i) {
        GameObject* boss = SpawnUnit(arena.bosses[i], bosses);
        if (i < 3 && boss) placed[i] = boss->GetComponent<Boss>();
    }
    root.AddComponent<SurvivalRoom>()->Setup(placed[0], placed[1], placed[2], arena.powerButtonCount, spawn);
}
