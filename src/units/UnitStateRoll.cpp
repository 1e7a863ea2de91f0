/*
 * Picks states by chance or by rule and maps a state to its sound, keeping nothing between calls.
 * Percent holds the weighted table, and OtherThan draws from it again until the result differs.
 */
#include "units/UnitStateRoll.h"

#include "game/Extensions.h"
#include "platform/Random.h"
#include "services/SoundClips.h"

bool UnitStateRoll::Hostile(EnemyStateEnum s) {
    return s == EnemyStateEnum::Enemy || s == EnemyStateEnum::Angry;
}

EnemyStateEnum UnitStateRoll::Percent() {
    // Gives 1 to 100. The bounds below are running totals: 45 is above 20 but not above 50, so it
    // gives Ally.
    int r = Random::Range(1, 101);
    if (r <= 20) return EnemyStateEnum::Enemy;
    if (r <= 50) return EnemyStateEnum::Ally;
    if (r <= 60) return EnemyStateEnum::Angry;
    if (r <= 80) return EnemyStateEnum::Stun;
    return EnemyStateEnum::Neutral;
}

// The remaining states keep their relative weights: when Ally is excluded, Enemy comes up 20 times
// in 70.
EnemyStateEnum UnitStateRoll::OtherThan(EnemyStateEnum current) {
    EnemyStateEnum s;
    do
        s = Percent();
    while (s == current);
    return s;
}

EnemyStateEnum UnitStateRoll::AnyButAlly() {
    EnemyStateEnum s;
    do
        s = Extensions::RandomEnumValue<EnemyStateEnum>();
    while (s == EnemyStateEnum::Ally);
    return s;
}

EnemyStateEnum UnitStateRoll::AllyOrEnemy(EnemyStateEnum current) {
    return current == EnemyStateEnum::Ally ? EnemyStateEnum::Enemy : EnemyStateEnum::Ally;
}

SoundClips UnitStateRoll::EnterSound(EnemyStateEnum s) {
    switch (s) {
    case EnemyStateEnum::Enemy:
        return SoundClips::Enemy;
    case EnemyStateEnum::Ally:
        return SoundClips::Ally;
    case EnemyStateEnum::Angry:
        return SoundClips::Angry;
    case EnemyStateEnum::Stun:
        return SoundClips::Stun;
    case EnemyStateEnum::Neutral:
        return SoundClips::Neutral;
    }
    // Reached only by a value outside the named states.
    return SoundClips::Enemy;
}
