#pragma once
// Physics layers of the scene objects.
class UnitLayer {
public:
    // Where a unit goes when it leaves play in the survival mode.
    static constexpr int DEFAULT_LAYER = 0;
    // The player; contact between this layer and the units' is switched room by room.
    static constexpr int PLAYER_LAYER = 3;
    static constexpr int MONTER_LAYER = 6;
    static constexpr int BOSS_LAYER = 7;
};
