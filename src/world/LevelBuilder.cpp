/*
 * Turns level data into scene objects each time a template's builder runs. BuildLevel and
 * BuildArena fill the root they are given, scenery first, then the objects below it, and both
 * place their units through SpawnUnit. In a level the order matters: the registry collects the
 * units found below the root at that moment, and the controller is set up with the path and that
 * registry.
 */
#include "world/LevelBuilder.h"

#include "game/UnitTag.h"
#include "level/LevelController.h"
#include "level/LevelData.h"
#include "level/LevelScenery.h"
#include "level/PathFollow.h"
#include "level/UnitSpawn.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "units/Boss.h"
#include "units/Enemy.h"
#include "units/EnemyController.h"
#include "units/UnitBuilder.h"
#include "units/UnitLooks.h"
#include "world/SurvivalRoom.h"

namespace {
// A look named by the level wins; an empty one means the default of the unit's variant.
std::string LookName(const UnitSpawn& spawn) {
    if (!spawn.look.empty()) return spawn.look;
    std::string variant = UnitVariantName(spawn.variant);
    return UnitLooks::DefaultLook(variant);
}

// The level's unit registry on its root, made after every unit of the level is spawned below it.
UnitRegistry* AddUnitRegistry(GameObject& levelRoot, const LevelData& level) {
    std::vector<Enemy*> units;
    levelRoot.GetComponentsInChildren<Enemy>(units, true);
    Boss* boss = levelRoot.GetComponentInChildren<Boss>(true);
    auto* registry = levelRoot.AddComponent<EnemyController>();
    // Whether the level has a boss comes from its data, not from the search, which may leave boss
    // null.
    registry->Setup(std::move(units), level.haveBoss, boss);
    return registry;
}

// The points become children of "Path" in the file's order, named Point_0, Point_1 and so on, and
// PathFollow is added once they all exist. The tag marks the points where the level wants a stop.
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
        LevelBuilder::SpawnUnit(unit, &parent);
}
} // namespace

Template LevelBuilder::LevelTemplate(std::string name, std::shared_ptr<const LevelData> level) {
    // The builder holds its own shared pointer to the level data, so the data stays alive for as
    // long as the template can still build from it.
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
    // The boss hangs directly under the root, not under "Units". The registry searches from the
    // root and so finds it as well.
    if (level.boss) SpawnUnit(*level.boss, &root);
    auto* controller = root.AddComponent<LevelController>();
    UnitRegistry* registry = AddUnitRegistry(root, level);
    // Setup has to wait until here, although the controller was added earlier, because it needs
    // the registry, which in turn needs the spawned units.
    controller->Setup(path, registry, level.rooms, level.powerButtonCount);
    controller->SetStartYaw(level.playerYaw);
}

void LevelBuilder::BuildArena(GameObject& root, const LevelData& arena) {
    LevelScenery::Build(root, arena);
    GameObject* spawn = root.GetScene().CreateObject("Spawn", &root);
    spawn->SetLocalPosition(arena.spawn);
    // The arena keeps the player's starting yaw on this object, whereas a level hands it to its
    // controller.
    spawn->SetLocalEulerAngles(Vec3(0.0f, arena.playerYaw, 0.0f));
    GameObject* bosses = root.GetScene().CreateObject("Bosses", &root);
    // Middle, left, right, in the file's order; a missing one leaves its landmark without a boss.
    Boss* placed[3] = {nullptr, nullptr, nullptr};
    for (size_t i = 0; i < arena.bosses.size(); ++i) {
        GameObject* boss = SpawnUnit(arena.bosses[i], bosses);
        // Bosses after the third are still spawned but get no place; the test on i also keeps the
        // write inside the array.
        if (i < 3 && boss) placed[i] = boss->GetComponent<Boss>();
    }
    root.AddComponent<SurvivalRoom>()->Setup(placed[0], placed[1], placed[2], arena.powerButtonCount, spawn);
}

GameObject* LevelBuilder::SpawnUnit(const UnitSpawn& spawn, GameObject* parent) {
    std::string look = LookName(spawn);
    // The unit is created in the current scene, whatever scene the parent is in, so callers build
    // while the parent's scene is the current one.
    Scene& scene = Scene::Current();
    // The scope lasts until the function returns, so it also covers the second build and the speed
    // set at the end.
    Scene::BuildScope build(scene);
    GameObject* unit = scene.CreateObject(std::string(UnitVariantName(spawn.variant)) + "_" + look, parent);
    unit->SetLocalPosition(spawn.position);
    unit->SetLocalEulerAngles(Vec3(0.0f, spawn.yaw, 0.0f));
    unit->SetLocalScale(Vec3(spawn.scale));
    UnitOptions options;
    options.variant = spawn.variant;
    options.room = spawn.room;
    options.state = spawn.state;
    options.asleep = spawn.asleep;
    options.settings = spawn.settings;
    UnitBuilder::Build(*unit, look, options);
    // A boss without a look of its own borrows the ground unit's.
    if (spawn.variant == UnitVariant::Boss && !unit->GetComponent<Boss>())
        UnitBuilder::Build(*unit, UnitLooks::DefaultLook("ground"), options);
    // A placed unit waits for its room at the speed its level gives it (0: it stands).
    if (Enemy* enemy = unit->GetComponent<Enemy>()) enemy->SetCurrentSpeed(spawn.speed);
    return unit;
}
