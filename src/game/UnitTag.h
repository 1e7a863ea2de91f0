#pragma once
// Tags of the scene objects.
class UnitTag {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    // A path point where the player stops to play a room.
    static constexpr const char* STOP_POINT_TAG = "StopPoint";
    // A unit counted as hostile in its room.
    static constexpr const char* ENEMY_TAG = "Enemy";
    static constexpr const char* NOT_ENEMY_TAG = "Not_Enemy";
};
