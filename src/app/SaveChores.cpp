/*
 * Performs four saving actions in turn at a fixed gap of unscaled time. Update keeps the countdown
 * and the turn, and DoChore carries out the action. Until a GameController exists the countdown
 * stays expired, so the first chore follows as soon as there is one.
 */
#include "app/SaveChores.h"

#include "game/GameController.h"
#include "platform/Time.h"
#include "services/AudioController.h"
#include "services/VibrationController.h"

#include <vector>

void SaveChores::Update() {
    _untilNext -= Time::UnscaledDeltaTime();
    if (_untilNext > 0.0f || !GameController::gameController) return;
    _untilNext = INTERVAL;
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
    // Update has already raised _next, so here _next / 4 is 1, 2, 3: three unlocked skins are worn
    // as 1, 2, 0.
    default: {
        std::vector<Skin>& skins = GameController::ListOfSkin();
        for (const Skin& skin : skins)
            if (!skin.isUnlock) {
                GameController::UnlockSkin(skin.idSkin);
                GameController::ChangeSkin(skin.idSkin);
                return;
            }
        // Every skin is the player's: wear the next one.
        if (!skins.empty())
            GameController::ChangeSkin(skins[static_cast<size_t>(_next / 4) % skins.size()].idSkin);
    }
    }
}
