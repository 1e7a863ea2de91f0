/*
 * Runs the survival title screen in the same way as StartPanel: Init stores the buttons' resting
 * places, showing slides them in, and closing stops the slides before the base class closes the
 * panel. Taps start a run, return to the normal mode or open the shop and settings windows. The
 * best score is read again at each showing.
 */
#include "screens/StartSurvivalPanel.h"

#include "game/GameFlow.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "screens/PanelTween.h"
#include "screens/UIController.h"

#include <string>

void StartSurvivalPanel::Init() {
    StoreDefaultData();
    AddEventToButton();
}

// Must run before the first slide, because the positions read here are where the later slides end.
void StartSurvivalPanel::StoreDefaultData() {
    _startRectTrans = _w.startButton->Object().GetComponent<RectTransform>();
    _settingRectTrans = _w.settingButton->Object().GetComponent<RectTransform>();
    _shopRectTrans = _w.shopButton->Object().GetComponent<RectTransform>();
    _backToNormalRectTrans = _w.backToNormalButton->Object().GetComponent<RectTransform>();
    _startAnPos = _startRectTrans->AnchoredPosition();
    _settingAnPos = _settingRectTrans->AnchoredPosition();
    _shopAnPos = _shopRectTrans->AnchoredPosition();
    _backToNormalAnPos = _backToNormalRectTrans->AnchoredPosition();
}

void StartSurvivalPanel::AddEventToButton() {
    _w.startButton->AddListener([] {
        // The run is started first; then the result panel's continue button is reset and the score
        // display goes back to 0, so nothing from the previous run carries over.
        GameFlow::StartSurvivalEvent();
        UIController::ResetContinueButtonOfResultPanel();
        UIController::SurvivalScoreUpdate(0);
    });
    _w.backToNormalButton->AddListener([] {
        // Mirrors the switch in StartPanel: the mode changes first, then this panel closes and the
        // normal one opens.
        UIController::TransitionImage([] {
            GameFlow::GoToNormalMode();
            UIController::CloseStartSurvivalPanel();
            UIController::ShowStartPanel();
        });
    });
    _w.shopButton->AddListener([] {
        UIController::ShowShopPanel();
        // Stops the remote's rotation while the window is open; the shop's close button turns it
        // on again.
        GameFlow::RemoteRotate(false);
    });
    _w.settingButton->AddListener([] {
        UIController::ShowSettingPanel();
        GameFlow::RemoteRotate(false);
    });
}

void StartSurvivalPanel::ShowPanel() {
    UIPanel::ShowPanel();
    ShowButtonAnimation();
    // The layout may leave this text out, in which case no score is shown.
    if (_w.bestScoreText)
        _w.bestScoreText->SetText("BEST: " + std::to_string(GameFlow::CurrentHighestScore()));
}

void StartSurvivalPanel::ClosePanel() {
    HideButtonAnimation();
    UIPanel::ClosePanel();
}

void StartSurvivalPanel::ShowButtonAnimation() {
    // Only y moves, so the start button and the one at the end of this method stay at x 0, where
    // the layout puts them.
    PanelTween::SlideY(_startRectTrans, Vec2(0, -200), _startAnPos.y, ANIMATION_TIME, Ease::OutQuart);
    PanelTween::SlideX(_settingRectTrans, Vec2(-100, _settingAnPos.y), _settingAnPos.x, ANIMATION_TIME,
                       Ease::OutQuart);
    PanelTween::SlideX(_shopRectTrans, Vec2(200, _shopAnPos.y), _shopAnPos.x, ANIMATION_TIME, Ease::OutQuart);
    PanelTween::SlideY(_backToNormalRectTrans, Vec2(0, -400), _backToNormalAnPos.y, ANIMATION_TIME,
                       Ease::OutQuart);
}

// Covers the same four transforms that the slides use; a button added to one method belongs in the
// other too.
void StartSurvivalPanel::HideButtonAnimation() {
    Tweens::Kill(_startRectTrans);
    Tweens::Kill(_settingRectTrans);
    Tweens::Kill(_shopRectTrans);
    Tweens::Kill(_backToNormalRectTrans);
}
