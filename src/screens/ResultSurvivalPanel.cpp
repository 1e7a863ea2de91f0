/*
 * Slides the survival result's widgets in from the sides, keeps the best score up to date and ties
 * the two buttons to the game flow and the ads. Init needs the widgets set and must run before the
 * first slide, because it reads the resting positions that later slides end at. ShowPanel brings
 * in the title and buttons, while UpdateScore fills and brings in the two score lines. A rewarded
 * continue sets a flag that hides the continue button on later shows until ResetContinueButton
 * clears it.
 */
#include "screens/ResultSurvivalPanel.h"

#include "ads/IronSourceAdsManager.h"
#include "game/GameFlow.h"
#include "level/PlayerController.h"
#include "level/PlayerRemote.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "screens/PanelTween.h"
#include "screens/UIController.h"

#include <string>

namespace {
// The remote in the player's hand: its model, buttons and ray (the remote's own component stays on).
GameObject* RemoteModel() {
    PlayerController* player = GameFlow::Player();
    // A missing player, a missing remote or a remote that is not a Component gives null here, and
    // ShowRemote then does nothing.
    auto* remote = player ? dynamic_cast<Component*>(player->Remote()) : nullptr;
    return remote ? remote->Object().FindChild("Model") : nullptr;
}

// The run is over: its remote, with its presses left, would show between the result's buttons.
void ShowRemote(bool shown) {
    if (GameObject* model = RemoteModel()) model->SetActive(shown);
}
} // namespace

void ResultSurvivalPanel::Init() {
    StoreDefaultData();
    AddEventToButton();
}

void ResultSurvivalPanel::StoreDefaultData() {
    _continueRectTrans = _w.continueButton->Object().GetComponent<RectTransform>();
    _backRectTrans = _w.backButton->Object().GetComponent<RectTransform>();
    _scoreRectTrans = _w.scoreText->Object().GetComponent<RectTransform>();
    _highestScoreRectTrans = _w.highestScoreText->Object().GetComponent<RectTransform>();
    _continueAnPos = _continueRectTrans->AnchoredPosition();
    _backAnPos = _backRectTrans->AnchoredPosition();
    _resultTitleAnPos = _w.resultTitleRectTrans->AnchoredPosition();
    _scoreAnPos = _scoreRectTrans->AnchoredPosition();
    _highestScoreAnPos = _highestScoreRectTrans->AnchoredPosition();
}

void ResultSurvivalPanel::AddEventToButton() {
    _w.continueButton->AddListener([this] { Continue(); });
    _w.backButton->AddListener([] {
        GameFlow::BackToStartSurival();
        UIController::CloseResultSurvivalPanel();
        UIController::ShowStartSurvivalPanel();
        // The ad comes last and is optional: without an ads manager the player still gets back to
        // the survival start.
        if (IronSourceAdsManager::Instance) IronSourceAdsManager::Instance->ShowInterstitial();
    });
}

void ResultSurvivalPanel::Continue() {
    if (!IronSourceAdsManager::Instance) return;
    IronSourceAdsManager::Instance->ShowReward([this](bool rewarded) {
        // A video that earned no reward leaves the flag and the run as they are, so the continue
        // is not used up.
        if (!rewarded) return;
        _isContinueOneTime = true;
        GameFlow::StartSurvivalEvent();
        UIController::CloseResultSurvivalPanel();
        UIController::ShowGamePlaySurvivalPanel();
    });
}

void ResultSurvivalPanel::ShowPanel() {
    UIPanel::ShowPanel();
    ShowRemote(false);
    ShowButtonAnimation();
}

void ResultSurvivalPanel::ClosePanel() {
    HideButtonAnimation();
    UIPanel::ClosePanel();
    ShowRemote(true);
}

void ResultSurvivalPanel::ShowButtonAnimation() {
    const float w = PanelTween::ScreenWidth();
    PanelTween::SlideX(_w.resultTitleRectTrans, Vec2(-w, _resultTitleAnPos.y), _resultTitleAnPos.x,
                       SLIDE_TIME, Ease::OutQuint);
    // Set both ways on each show, because a button hidden after a used continue has to come back
    // after a reset.
    _w.continueButton->Object().SetActive(!_isContinueOneTime);
    if (!_isContinueOneTime)
        PanelTween::SlideX(_continueRectTrans, Vec2(w, _continueAnPos.y), _continueAnPos.x, SLIDE_TIME,
                           Ease::OutBack);
    PanelTween::SlideX(_backRectTrans, Vec2(-w, _backAnPos.y), _backAnPos.x, SLIDE_TIME, Ease::OutBack);
}

// Also stops the score slides that UpdateScore started. A rectangle stopped halfway does no harm
// later: the next slide places it at its start first and ends at the stored position.
void ResultSurvivalPanel::HideButtonAnimation() {
    Tweens::Kill(_w.resultTitleRectTrans);
    Tweens::Kill(_continueRectTrans);
    Tweens::Kill(_backRectTrans);
    Tweens::Kill(_scoreRectTrans);
    Tweens::Kill(_highestScoreRectTrans);
}

void ResultSurvivalPanel::UpdateScore(int score) {
    const float w = PanelTween::ScreenWidth();
    _w.scoreText->SetText("SCORE: " + std::to_string(score));
    PanelTween::SlideX(_scoreRectTrans, Vec2(w, _scoreAnPos.y), _scoreAnPos.x, SLIDE_TIME, Ease::OutBack);
    // The best is raised before its label is made: with a best of 12, a score of 15 stores and
    // shows 15, while a score of 12 stores nothing.
    if (GameFlow::CurrentHighestScore() < score) GameFlow::SetCurrentHighestScore(score);
    _w.highestScoreText->SetText("BEST SCORE: " + std::to_string(GameFlow::CurrentHighestScore()));
    PanelTween::SlideX(_highestScoreRectTrans, Vec2(w, _highestScoreAnPos.y), _highestScoreAnPos.x,
                       SLIDE_TIME, Ease::OutBack);
}
