/*
 * Forwards a press to the target's ChangeRandomState; without a target nothing happens.
 */
#include "remote/ChangeButton.h"

#include "units/Enemy.h"

void ChangeButton::PressButtonAction(Enemy* enemy) {
    if (enemy) enemy->ChangeRandomState();
}
