// Stand-in units until the units work lands: plain capsules on the units' layer with their room's
// tag, and a registry that keeps no room lists. Deleted when SpawnUnit moves to src/units/.
#include "game/UnitLayer.h"
#include "game/UnitTag.h"
#include "level/LevelData.h"
#include "level/UnitRegistry.h"
#include "level/UnitSpawn.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"

namespace {
// Lets the level make its usual registry calls with no effect on the units. The one real answer is
// HaveBoss, fixed at construction.
class PlaceholderRegistry : public Component, public UnitRegistry {
public:
    explicit PlaceholderRegistry(bool haveBoss) : _haveBoss(haveBoss) {}
    void Init(LevelController&) override {}
    void EnemyEnterState(int) override {}
    void NotEnemyEnterState(int) override {}
    void BossEnterGame() override {}
    void EnemyInThePreviousRoom(int) override {}
    void DisableAllEnemy() override {}
    bool HaveBoss() const override { return _haveBoss; }

private:
    bool _haveBoss;
};

// Enemy (0) and Angry (2) count as hostile; Ally, Stun and Neutral do not.
bool Hostile(int state) {
    return state == 0 || state == 2;
}

Color VariantColor(UnitVariant variant) {
    switch (variant) {
    case UnitVariant::Ground:
        return MathUtil::Hex(0xFF5A5F);
    case UnitVariant::Fly:
        return MathUtil::Hex(0x7B61FF);
    case UnitVariant::Speaker:
        return MathUtil::Hex(0xFF9F1C);
    case UnitVariant::Summoner:
        return MathUtil::Hex(0x2EC4B6);
    case UnitVariant::Boss:
        return MathUtil::Hex(0xE71D73);
    }
    // Reached only by a value outside the listed variants, which then shows white.
    return Color(1.0f);
}
} // namespace

GameObject* SpawnUnit(const UnitSpawn& spawn, GameObject* parent) {
    bool boss = spawn.variant == UnitVariant::Boss;
    GameObject* unit = Scene::Current().CreateObject(std::string(UnitVariantName(spawn.variant)), parent);
    unit->SetLayer(boss ? UnitLayer::BOSS_LAYER : UnitLayer::MONTER_LAYER);
    // The variant outranks the state here: a boss placed with state 1 still gets the enemy tag.
    unit->SetTag(boss || Hostile(spawn.state) ? UnitTag::ENEMY_TAG : UnitTag::NOT_ENEMY_TAG);
    unit->SetLocalPosition(spawn.position);
    unit->SetLocalEulerAngles(Vec3(0.0f, spawn.yaw, 0.0f));
    unit->SetLocalScale(Vec3(spawn.scale));
    GameObject* body = Scene::Current().CreateObject("Body", unit);
    // The capsule, 2 high, is scaled by 0.8 to 1.6, so raising it by half of that puts its foot at
    // the unit's origin. The body is a child, so the unit's own scale enlarges both values alike
    // and the foot stays there.
    body->SetLocalPosition(Vec3(0.0f, 0.8f, 0.0f));
    body->SetLocalScale(Vec3(1.0f, 0.8f, 1.0f));
    body->AddComponent<MeshRenderer>(Mesh::Capsule(0.5f, 2.0f, 16),
                                     Material::Create(VariantColor(spawn.variant)));
    return unit;
}

// The boss flag comes from the level data, not from a search of the spawned units. The returned
// pointer is the component just added to the root, seen through its interface.
UnitRegistry* AddUnitRegistry(GameObject& levelRoot, const LevelData& level) {
    return levelRoot.AddComponent<PlaceholderRegistry>(level.haveBoss);
}
