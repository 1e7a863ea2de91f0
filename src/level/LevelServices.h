#pragma once
// The engine and service calls a level makes: the contact switch between the player and the units, and
// the run sound.
class LevelServices {
public:
    // Off: no unit can touch the player (while the player runs on, and after the level ends).
    static void SetPlayerUnitContact(bool on);
    static bool PlayerUnitContact();
    static void PlayRunSound();
    // A room of several is cleared and the player will run on.
    static void PlayRoomClearedSound();
};
