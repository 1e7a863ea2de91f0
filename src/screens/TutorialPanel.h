#pragma once
// The button tutorial: one hint per child. The hints of the current level show when the play screen
// opens; the first accepted press of any hinted button, or the start screen, closes them all. In the level
// that teaches aiming, the aim lesson comes first and the button hints once the player has aimed.
#include "screens/UIPanel.h"

#include <vector>

class AimHint;
class ButtonTutorial;
class Enemy;

class TutorialPanel : public UIPanel {
public:
    // Collects the hints and hooks every hinted button's press.
    void Init() override;
    void ShowTutorial();
    // The unit is ignored: any accepted press of a hinted button closes every hint.
    void CloseTutorial(Enemy* enemy);

    const std::vector<ButtonTutorial*>& Hints() const { return _listOfButtonTut; }
    AimHint* GetAimHint() const { return _aimHint; }

private:
    void ShowButtonHints(int level);

    std::vector<ButtonTutorial*> _listOfButtonTut;
    AimHint* _aimHint = nullptr;
};
