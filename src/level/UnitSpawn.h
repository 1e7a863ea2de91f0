#pragma once
// How a level places its units. The level builder calls SpawnUnit for each placement of a level file
// and AddUnitRegistry once, after the units, on the level's root object.
//
// Declared here and built in units/UnitSpawn.cpp: the units know the level (its rooms and registry), so
// the level asks for its units through this seam rather than including units/ back.
#include "platform/Math.h"

#include <nlohmann/json.hpp>

#include <string>

class GameObject;
class UnitRegistry;
struct LevelData;

enum class UnitVariant { Ground, Fly, Speaker, Summoner, Boss };

struct UnitSpawn {
    UnitVariant variant = UnitVariant::Ground;
    std::string look;        // a unit look of content/units; empty: the variant's own look
    int room = 1;            // 1 to the level's room count
    int state = 0;           // the initial EnemyStateEnum value (Enemy 0, Ally 1, Angry 2, Stun 3, Neutral 4)
    bool asleep = false;     // starts asleep
    Vec3 position{0.0f};     // local to the level's root
    float yaw = 180.0f;      // degrees about the up axis; 180 faces the player's start
    float scale = 1.0f;      // uniform local scale
    float speed = 0.0f;      // its speed until its room is entered (it walks straight on); 0 stands
    bool lookFor = false;    // the player is meant to look round for it: it may start out of sight
    nlohmann::json settings; // variant fields the level designer may set (a summoner's interval...)
};

// Builds one unit (or the boss) under parent, on the units' layer, tagged for its state.
GameObject* SpawnUnit(const UnitSpawn& spawn, GameObject* parent);

// Adds the level's unit registry to the level's root, after every unit of the level is spawned below it.
UnitRegistry* AddUnitRegistry(GameObject& levelRoot, const LevelData& level);
