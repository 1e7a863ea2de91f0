#pragma once
// Templates made from level files: a level (scenery, sky, path, units, its LevelController and unit
// registry on the root) and the survival arena (scenery, sky, the player's spot, the three bosses).
#include "platform/Template.h"

#include <memory>
#include <string>

struct LevelData;
struct UnitSpawn;

class LevelBuilder {
public:
    static Template LevelTemplate(std::string name, std::shared_ptr<const LevelData> level);
    static Template ArenaTemplate(std::string name, std::shared_ptr<const LevelData> arena);
    // Fills a level's root; the level template's builder.
    static void BuildLevel(GameObject& root, const LevelData& level);
    static void BuildArena(GameObject& root, const LevelData& arena);
    // Builds one placed unit (or the boss) under parent, on the units' layer, tagged for its state.
    static GameObject* SpawnUnit(const UnitSpawn& spawn, GameObject* parent);
};
