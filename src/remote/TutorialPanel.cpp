/*
 * Collects the ButtonTutorial of each direct child once in Init, then shows or closes them as a
 * group. Init has to run after the hints are built, since children added later are not picked up.
 */
#include "remote/TutorialPanel.h"

#include "game/GameController.h"
#include "platform/GameObject.h"
#include "remote/ButtonTutorial.h"
#include "remote/RemoteButton.h"

void TutorialPanel::Init() {
    // One slot per child; a child without a ButtonTutorial stays null, hence the null checks in
    // the loops below.
    _listOfButtonTut.assign(Object().Children().size(), nullptr);
    for (size_t i = 0; i < _listOfButtonTut.size(); ++i) {
        ButtonTutorial* hint = Object().Children()[i]->GetComponent<ButtonTutorial>();
        _listOfButtonTut[i] = hint;
        if (!hint) continue;
        hint->InitTut();
        if (RemoteButton* button = hint->GetRemoteButton())
            button->OnPressAction.Add([this](Enemy* enemy) { CloseTutorial(enemy); });
    }
}

void TutorialPanel::ShowTutorial() {
    const int level = GameController::CurrentLevelId();
    for (ButtonTutorial* hint : _listOfButtonTut) {
        if (!hint) continue;
        if (hint->LevelHadTut() == level) {
            hint->Object().SetActive(true);
            hint->ShowTut();
        } else {
            // Also hides hints left over from another level.
            hint->Object().SetActive(false);
        }
    }
}

void TutorialPanel::CloseTutorial(Enemy* enemy) {
    (void)enemy;
    for (ButtonTutorial* hint : _listOfButtonTut)
        if (hint) hint->CloseTut();
}
