#pragma once
// How a level file places one of its units (LevelData's units and boss, the arena's bosses): plain data,
// read with the rest of the level. world/LevelBuilder builds the unit from it.
#include "platform/Math.h"

#include <nlohmann/json.hpp>

#include <string>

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
