/*
 * Switches gravity off at start and each frame holds the unit's height within its band; sleeping
 * and waking pass straight to Enemy.
 */
#include "units/FlyEnemy.h"

#include "platform/GameObject.h"
#include "platform/Rigidbody.h"

#include <algorithm>

void FlyEnemy::Start() {
    if (_rigidBody) _rigidBody->SetUseGravity(false);
}

void FlyEnemy::Update() {
    MaxHeightCanFly();
}

void FlyEnemy::MaxHeightCanFly() {
    Vec3 p = Object().Position();
    float y = std::clamp(p.y, MIN_HEIGHT, MAX_HEIGHT);
    // Written only when clamping changed something: 17 becomes 15, 9 stays untouched.
    if (y != p.y) Object().SetPosition(Vec3(p.x, y, p.z));
}

void FlyEnemy::SleepOrAwake() {
    Enemy::SleepOrAwake();
}
void FlyEnemy::Sleeping() {
    Enemy::Sleeping();
}
void FlyEnemy::Awaking() {
    Enemy::Awaking();
}
