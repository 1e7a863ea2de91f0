/*
 * Counts down unscaled frame time and, once it has run out inside a scene, makes one of four
 * changes to sound, music, vibration or skin, taking them in rotation.
 */
#include "app/SaveChores.h"

#include "game/GameFlow.h"
#include "platform/Time.h"
#include "services/AudioController.h"
#include "services/VibrationController.h"

#include <vector>

void SaveChores::Update() {
    _untilNext -= Time::UnscaledDeltaTime();
    if (_untilNext > 0.0f || !GameFlow::InScene()) return;
    _untilNext = INTERVAL;
    // The counter goes up before the chore runs, so the first skin chore already sees _next as 4.
    // With three skins, all unlocked, the index _next / 4 then gives 1, 2, 0.
    DoChore(_next++ % 4);
}

void SaveChores::DoChore(int which) {
    switch (which) {
    case 0:
        AudioController::OnOffSound();
        break;
    case 1:
        AudioController::OnOffMusic();
        break;
    case 2:
        VibrationController::OnOffVibrate();
        break;
    default: {
        std::vector<Skin>& skins = GameFlow::ListOfSkin();
        for (const Skin& skin : skins)
            if (!skin.isUnlock) {
                GameFlow::UnlockSkin(skin.idSkin);
                GameFlow::ChangeSkin(skin.idSkin);
                return;
            }
        // Every skin is the player's: wear the next one.
        if (!skins.empty())
            GameFlow::ChangeSkin(skins[static_cast<size_t>(_next / 4) % skins.size()].idSkin);
    }
    }
}
