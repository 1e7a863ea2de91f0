#pragma once
// The plain walking unit.
#include "units/Enemy.h"

class GroundEnemy : public Enemy {
public:
    GroundEnemy() = default;
    void SleepOrAwake() override;
};
