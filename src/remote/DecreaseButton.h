#pragma once
// Volume down: the target unit shrinks and speeds up.
#include "remote/RemoteButton.h"

class DecreaseButton : public RemoteButton {
public:
    DecreaseButton() { _animationName = RemoteAnimationName::Press_Decrease; }

    // Scene wiring: the change of scale on each axis and of speed per press.
    void SetAmounts(float amountScale, float deltaSpeed) {
        _amountScale = amountScale;
        _deltaSpeed = deltaSpeed;
    }

protected:
    void PressButtonAction(Enemy* enemy) override;

private:
    float _amountScale = 0.2f;
    float _deltaSpeed = 0.2f;
};
