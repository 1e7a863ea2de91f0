#pragma once
// The dice behind the channel button and what each state sounds like when a unit enters it.
#include "units/EnemyStateEnum.h"

#include <cstdint>

enum class SoundClips : int32_t;

namespace UnitStateRoll {
// Enemy and Angry: the states that walk at the player and keep a room open.
bool Hostile(EnemyStateEnum state);
// Enemy 20 %, Ally 30 %, Angry 10 %, Stun 20 %, Neutral 20 %.
EnemyStateEnum Percent();
// Drawn from the table above until it differs from current.
EnemyStateEnum OtherThan(EnemyStateEnum current);
// Any state but Ally, evenly.
EnemyStateEnum AnyButAlly();
// Enemy for an allied unit, Ally for any other.
EnemyStateEnum AllyOrEnemy(EnemyStateEnum current);
SoundClips EnterSound(EnemyStateEnum state);
} // namespace UnitStateRoll
