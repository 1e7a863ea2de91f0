/*
 * Switches collision between the player's and the units' layers and plays two level sounds,
 * keeping no state of its own.
 */
#include "level/LevelServices.h"

#include "game/UnitLayer.h"
#include "platform/Physics.h"
#include "services/AudioController.h"

void LevelServices::SetPlayerUnitContact(bool on) {
    // The physics call takes "ignore", the opposite of contact, hence the negation.
    Physics::IgnoreLayerCollision(UnitLayer::PLAYER_LAYER, UnitLayer::MONTER_LAYER, !on);
}

bool LevelServices::PlayerUnitContact() {
    return !Physics::GetIgnoreLayerCollision(UnitLayer::PLAYER_LAYER, UnitLayer::MONTER_LAYER);
}

void LevelServices::PlayRunSound() {
    AudioController::PlaySound(SoundClips::RunRoom, 1.0f, 1.0f);
}

void LevelServices::PlayRoomClearedSound() {
    AudioController::PlaySound(SoundClips::RoomCleared, 1.0f, 1.0f);
}
