/*
 * Forwards a press and the configured amounts to IncreaseScale; a null target is ignored.
 */
#include "remote/IncreaseButton.h"

#include "units/Enemy.h"

void IncreaseButton::PressButtonAction(Enemy* enemy) {
    if (enemy) enemy->IncreaseScale(_amountScale, _deltaSpeed);
}
