#pragma once
// A flying unit: no gravity, and kept between heights 0 and 15.
#include "units/Enemy.h"

class FlyEnemy : public Enemy {
public:
    static constexpr float MIN_HEIGHT = 0.0f;
    static constexpr float MAX_HEIGHT = 15.0f;

    FlyEnemy() = default;
    void SleepOrAwake() override;

protected:
    void Start() override;
    void Update() override;
    void Sleeping() override;
    void Awaking() override;

private:
    void MaxHeightCanFly();
};
