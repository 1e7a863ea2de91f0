#include "level/LevelServices.h"

#include "game/UnitLayer.h"

#if __has_include("platform/Physics.h")
#include "platform/Physics.h"
#define ZW_HAS_PHYSICS 1
#endif
#if __has_include("services/AudioController.h")
#include "services/AudioController.h"
#define ZW_HAS_AUDIO 1
#endif

namespace {
bool contact = true;
} // namespace

void LevelServices::SetPlayerUnitContact(bool on) {
    contact = on;
#ifdef ZW_HAS_PHYSICS
    Physics::IgnoreLayerCollision(UnitLayer::PLAYER_LAYER, UnitLayer::MONTER_LAYER, !on);
#endif
}

bool LevelServices::PlayerUnitContact() {
#ifdef ZW_HAS_PHYSICS
    return !Physics::GetIgnoreLayerCollision(UnitLayer::PLAYER_LAYER, UnitLayer::MONTER_LAYER);
#else
    return contact;
#endif
}

void LevelServices::PlayRunSound() {
#ifdef ZW_HAS_AUDIO
    AudioController::PlaySound(SoundClips::RunRoom, 1.0f, 1.0f);
#endif
}
