#pragma once
// The authored look and speed of a unit in one state.
#include "platform/Material.h"
#include "platform/Template.h"
#include "units/EnemyAnimationEnum.h"
#include "units/EnemyStateEnum.h"

#include <memory>

class GameObject;

struct EnemyState {
    EnemyStateEnum state = EnemyStateEnum::Enemy;
    float speed = 1.0f;
    GameObject* faceGO = nullptr; // one of the children of the unit's face holder
    EnemyAnimationEnum animationName = EnemyAnimationEnum::Idle;
    std::shared_ptr<Material> material;
    bool isHaveVFX = false;
    Template vfx;
};
