#pragma once
// Builds a unit from its look and variant: the body and its parts, the faces, the animator, the rigid body
// and collider, and the Enemy subclass with its fields.
#include "level/UnitSpawn.h"
#include "platform/Template.h"

#include <nlohmann/json.hpp>

#include <string>

class Enemy;
class GameObject;
struct UnitLookAssets;

struct UnitOptions {
    UnitVariant variant = UnitVariant::Ground;
    int room = 1;
    int state = 0;
    bool asleep = false;
    nlohmann::json settings; // variant fields a level may set
};

class UnitBuilder {
public:
    // Fills root with the unit; the Enemy component, or none when the look cannot be read.
    static Enemy* Build(GameObject& root, const std::string& lookName, const UnitOptions& options);
    // A template of a unit of that look, awake and hostile, in room 1 (summoners copy it).
    static Template UnitTemplate(const std::string& lookName, UnitVariant variant);
    // The variant a look file names.
    static UnitVariant LookVariant(const std::string& lookName);
};
