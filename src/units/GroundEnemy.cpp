/*
 * Passes sleeping and waking straight to Enemy, adding nothing itself.
 */
#include "units/GroundEnemy.h"

void GroundEnemy::SleepOrAwake() {
    Enemy::SleepOrAwake();
}
