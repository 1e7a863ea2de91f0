#pragma once
// Volume up: the target unit grows and slows down.
#include "remote/RemoteButton.h"

class IncreaseButton : public RemoteButton {
public:
    IncreaseButton() { _animationName = RemoteAnimationName::Press_Increase; }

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
