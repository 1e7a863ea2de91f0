/*
 * Forwards a press to the target's OnOffSound; without a target nothing happens.
 */
#include "remote/MuteButton.h"

#include "units/Enemy.h"

void MuteButton::PressButtonAction(Enemy* enemy) {
    if (enemy) enemy->OnOffSound();
}
