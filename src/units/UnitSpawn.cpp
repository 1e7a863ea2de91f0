/*
 * Turns spawn data into a unit in the current scene and gathers a level's finished units into a
 * registry. SpawnUnit picks the look, places the object, has it built and then sets its speed.
 * AddUnitRegistry searches the level's tree once, so it belongs after the last SpawnUnit call.
 */
#include "level/UnitSpawn.h"

#include "level/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "units/Boss.h"
#include "units/Enemy.h"
#include "units/EnemyController.h"
#include "units/UnitBuilder.h"
#include "units/UnitLooks.h"

namespace {
std::string LookName(const UnitSpawn& spawn) {
    if (!spawn.look.empty()) return spawn.look;
    std::string variant = UnitVariantName(spawn.variant);
    return UnitLooks::DefaultLook(variant);
}
} // namespace

GameObject* SpawnUnit(const UnitSpawn& spawn, GameObject* parent) {
    std::string look = LookName(spawn);
    Scene& scene = Scene::Current();
    Scene::BuildScope build(scene);
    GameObject* unit = scene.CreateObject(std::string(UnitVariantName(spawn.variant)) + "_" + look, parent);
    unit->SetLocalPosition(spawn.position);
    unit->SetLocalEulerAngles(Vec3(0.0f, spawn.yaw, 0.0f));
    unit->SetLocalScale(Vec3(spawn.scale));
    // The same options serve both builds below, so a boss in the ground unit's look keeps its boss
    // variant, room, state and settings.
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

UnitRegistry* AddUnitRegistry(GameObject& levelRoot, const LevelData& level) {
    std::vector<Enemy*> units;
    levelRoot.GetComponentsInChildren<Enemy>(units, true);
    Boss* boss = levelRoot.GetComponentInChildren<Boss>(true);
    // The units are collected before this component is added, then moved into it; the local list
    // is not to be used afterwards.
    auto* registry = levelRoot.AddComponent<EnemyController>();
    registry->Setup(std::move(units), level.haveBoss, boss);
    return registry;
}
