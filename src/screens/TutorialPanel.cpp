/*
 * Works from one list: Init gathers the hint components of the panel's children, and showing and
 * closing then walk that list. ShowTutorial picks hints by comparing their level with the current
 * one. When the aim lesson belongs to that level, the showing of the button hints is handed to the
 * lesson as a callback.
 */
#include "screens/TutorialPanel.h"

#include "game/GameFlow.h"
#include "platform/GameObject.h"
#include "remote/AimHint.h"
#include "remote/ButtonTutorial.h"
#include "remote/RemoteButton.h"

void TutorialPanel::Init() {
    _listOfButtonTut.clear();
    _aimHint = nullptr;
    for (GameObject* child : Object().Children()) {
        if (AimHint* aim = child->GetComponent<AimHint>()) _aimHint = aim;
        ButtonTutorial* hint = child->GetComponent<ButtonTutorial>();
        if (!hint) continue;
        _listOfButtonTut.push_back(hint);
        hint->InitTut();
        if (RemoteButton* button = hint->GetRemoteButton())
            button->OnPressAction.Add([this](Enemy* enemy) { CloseTutorial(enemy); });
    }
}

void TutorialPanel::ShowTutorial() {
    const int level = GameFlow::CurrentLevelId();
    if (_aimHint && _aimHint->Level() == level) {
        // Asks for level 0, so hints of other levels are switched off until the lesson's callback
        // asks for the real level.
        ShowButtonHints(0);
        _aimHint->Show([this, level] { ShowButtonHints(level); });
        return;
    }
    if (_aimHint) _aimHint->Close();
    ShowButtonHints(level);
}

void TutorialPanel::ShowButtonHints(int level) {
    for (ButtonTutorial* hint : _listOfButtonTut) {
        if (!hint) continue;
        if (hint->LevelHadTut() == level) {
            hint->Object().SetActive(true);
            hint->ShowTut();
        } else {
            hint->Object().SetActive(false);
        }
    }
}

void TutorialPanel::CloseTutorial(Enemy* enemy) {
    (void)enemy;
    if (_aimHint) _aimHint->Close();
    for (ButtonTutorial* hint : _listOfButtonTut)
        if (hint) hint->CloseTut();
}
