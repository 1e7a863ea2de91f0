#pragma once
// The button tutorial: one hint per child. The hints of the current level show when the play screen
// opens; the first accepted press of any hinted button, or the start screen, closes them all.
#include "screens/UIPanel.h"

#include <vector>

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

private:
    std::vector<ButtonTutorial*> _listOfButtonTut;
};
