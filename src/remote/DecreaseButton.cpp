/*
 * Forwards a press and the configured amounts to DecreaseScale; a null target is ignored.
 */
#include "remote/DecreaseButton.h"

#include "units/Enemy.h"

void DecreaseButton::PressButtonAction(Enemy* enemy) {
    if (enemy) enemy->DecreaseScale(_amountScale, _deltaSpeed);
}
