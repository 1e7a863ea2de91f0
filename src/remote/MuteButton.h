#pragma once
// Silences a speaker unit; any other unit only answers with its switch sound.
#include "remote/RemoteButton.h"

class MuteButton : public RemoteButton {
public:
    MuteButton() { _animationName = RemoteAnimationName::Press_Mute; }

protected:
    void PressButtonAction(Enemy* enemy) override;
};
