#include "level/LevelServices.h"

#include "game/UnitLayer.h"
#include "platform/Physics.h"

#if __has_include("services/AudioController.h")
#include "services/AudioController.h"
#define ZW_HAS_AUDIO 1
#endif

void LevelServices::SetPlayerUnitContact(bool on) {
    Physics::IgnoreLayerCollision(UnitLayer::PLAYER_LAYER, UnitLayer::MONTER_LAYER, !on);
}

bool LevelServices::PlayerUnitContact() {
    return !Physics::GetIgnoreLayerCollision(UnitLayer::PLAYER_LAYER, UnitLayer::MONTER_LAYER);
}

void LevelServices::PlayRunSound() {
#ifdef ZW_HAS_AUDIO
    AudioController::PlaySound(SoundClips::RunRoom, 1.0f, 1.0f);
#endif
}
