#pragma once
// A unit's authored look as its file (content/units/NAME.json) describes it: body shape and parts, where
// the face sits, a record per state (face, body colour, animation, effect, speed), the sleep look, the
// animation clips, the death effect and the variant's own fields.
#include "level/LevelData.h"
#include "platform/Math.h"
#include "units/EnemyAnimationEnum.h"
#include "units/EnemyStateEnum.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

struct UnitLookPart {
    std::string name;
    std::string mesh = "sphere"; // sphere, capsule, box, rounded, cylinder, cone, torus
    std::string role;            // "wing" and "foot" move with the animation
    Vec3 size{1.0f};
    Vec3 position{0.0f};
    Vec3 euler{0.0f};
    Color color{1.0f};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
};

struct UnitLookState {
    EnemyStateEnum state = EnemyStateEnum::Enemy;
    float speed = 1.0f;
    std::string face;
    Color color{1.0f};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    EnemyAnimationEnum animation = EnemyAnimationEnum::Idle;
    std::string vfx; // empty: no effect in this state
};

struct UnitLookAnimation {
    EnemyAnimationEnum name = EnemyAnimationEnum::Idle;
    std::string clip;
    std::string motion;
    float length = 1.0f;
    bool loop = true;
};

struct UnitLook {
    std::string name;
    std::string variant = "ground"; // ground, fly, speaker, summoner
    UnitLookPart body;
    std::vector<UnitLookPart> parts;
    Vec3 facePosition{0.0f, 0.5f, 0.0f};
    float faceRadius = 0.5f;
    Vec2 faceSize{0.7f, 0.6f};
    Vec3 vfxHolder{0.0f};
    float colliderRadius = 0.5f;
    float colliderHeight = 1.0f;
    Vec3 colliderCenter{0.0f, 0.5f, 0.0f};
    float mass = 1.0f;
    float speed = 1.0f;
    float rotateSpeed = 3.0f;
    int damageAttack = 10;
    std::vector<UnitLookState> states;
    std::string sleepFace = "sleep";
    Color sleepColor{0.7f, 0.7f, 0.9f, 1.0f};
    Color sleepEmission{0.0f, 0.0f, 0.0f, 1.0f};
    std::string sleepVfx;
    std::vector<UnitLookAnimation> animations;
    std::string death;
    // Summoners.
    std::string summonUnit;
    std::string summonVfx;
    float timeBtwSummon = 3.0f;
    // Speakers: where the sound waves leave the cone.
    std::optional<Vec3> soundWaves;

    // The first record for a state or an animation; none when there is none.
    const UnitLookState* FindState(EnemyStateEnum state) const;
    const UnitLookAnimation* FindAnimation(EnemyAnimationEnum name) const;

    // Reads what is sound; each fault lands in problems (field path and message) and the field keeps its
    // default. Missing records, unknown faces, effects, motions and meshes are faults too.
    static UnitLook FromJson(const std::string& name, const nlohmann::json& json,
                             std::vector<ContentProblem>& problems);
};

// Names used in look files.
const char* EnemyStateName(EnemyStateEnum state);
const char* EnemyAnimationName(EnemyAnimationEnum animation);
std::optional<EnemyStateEnum> ParseEnemyState(const std::string& name);
std::optional<EnemyAnimationEnum> ParseEnemyAnimation(const std::string& name);
