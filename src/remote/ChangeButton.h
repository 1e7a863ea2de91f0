#pragma once
// The channel button: the target unit switches to a state drawn at random.
#include "remote/RemoteButton.h"

class ChangeButton : public RemoteButton {
public:
    ChangeButton() { _animationName = RemoteAnimationName::Press_Change; }

    bool ChangesState() const override { return true; }

protected:
    void PressButtonAction(Enemy* enemy) override;
};
