/*
 * Slides the title and the two buttons in from beyond the screen edges and passes presses on to
 * LevelExitActions. Init records where the layout put the three elements, ShowPanel tweens them
 * back to those places, and ClosePanel stops the tweens. SetWidgets must supply the widgets before
 * Init, and Init must run before the first ShowPanel.
 */
#include "screens/LosePanel.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Tween.h"
#include "screens/LevelExitActions.h"
#include "screens/PanelTween.h"
#include "screens/UIController.h"

void LosePanel::Init() {
    StoreDefaultData();
    AddEventToButton();
}

void LosePanel::StoreDefaultData() {
    _retryRectTrans = _w.retryButton->Object().GetComponent<RectTransform>();
    _skipRectTrans = _w.skipButton->Object().GetComponent<RectTransform>();
    // Read before any slide moves the elements; taken mid-slide, an off-screen place would become
    // the resting one.
    _retryAnPos = _retryRectTrans->AnchoredPosition();
    _skipAnPos = _skipRectTrans->AnchoredPosition();
    _loseTitleAnPos = _w.loseTitleRectTrans->AnchoredPosition();
}

void LosePanel::AddEventToButton() {
    _w.retryButton->AddListener([] { LevelExitActions::RetryToStart(&UIController::CloseLosePanel); });
    _w.skipButton->AddListener([] { LevelExitActions::SkipForReward(&UIController::CloseLosePanel); });
}

void LosePanel::ShowPanel() {
    UIPanel::ShowPanel();
    ShowButtonAnimation();
}

void LosePanel::ClosePanel() {
    // An element stopped midway needs no reset, because the next show places it at its start
    // again.
    HideButtonAnimation();
    UIPanel::ClosePanel();
}

void LosePanel::ShowButtonAnimation() {
    const float w = PanelTween::ScreenWidth();
    PanelTween::SlideX(_w.loseTitleRectTrans, Vec2(-w, _loseTitleAnPos.y), _loseTitleAnPos.x, SLIDE_TIME,
                       Ease::OutQuint);
    PanelTween::SlideX(_retryRectTrans, Vec2(w, _retryAnPos.y), _retryAnPos.x, SLIDE_TIME, Ease::OutBack);
    PanelTween::SlideX(_skipRectTrans, Vec2(-w, _skipAnPos.y), _skipAnPos.x, SLIDE_TIME, Ease::OutBack);
}

void LosePanel::HideButtonAnimation() {
    Tweens::Kill(_w.loseTitleRectTrans);
    Tweens::Kill(_retryRectTrans);
    Tweens::Kill(_skipRectTrans);
}
