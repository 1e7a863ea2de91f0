/*
 * Runs the overlay of a survival run: the back button, the score, a toast for each skill unlock
 * and a warning that stops game time. Init stores the resting positions and hooks the events, so
 * the widgets must be set before it and it must precede ShowPanel. Tweens are filed under a
 * target, and each later Kill names that same target, which lets one animation be replaced without
 * touching the others. The warning slows nothing until it has fully grown; CloseWarning then
 * restores the time scale.
 */
#include "screens/GamePlaySurvivalPanel.h"

#include "ads/IronSourceAdsManager.h"
#include "game/GameFlow.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "screens/PanelTween.h"
#include "screens/UIController.h"

#include <string>

void GamePlaySurvivalPanel::Init() {
    StoreDefaultData();
    AddEventToButton();
}

void GamePlaySurvivalPanel::StoreDefaultData() {
    _backRectTrans = _w.backButton->Object().GetComponent<RectTransform>();
    _scoreRectTrans = _w.scoreText->Object().GetComponent<RectTransform>();
    _warningRectTrans = _w.warningImage->Object().GetComponent<RectTransform>();
    _backAnPos = _backRectTrans->AnchoredPosition();
    _scoreAnPos = _scoreRectTrans->AnchoredPosition();
}

void GamePlaySurvivalPanel::AddEventToButton() {
    _w.backButton->AddListener([] {
        GameFlow::BackToStartSurival();
        UIController::CloseGamePlaySurvivalPanel();
        UIController::ShowStartSurvivalPanel();
        if (IronSourceAdsManager::Instance) IronSourceAdsManager::Instance->ShowInterstitial();
    });
    if (_w.warningCloseButton) _w.warningCloseButton->AddListener([this] { CloseWarning(); });
    // The toast is optional, so the unlock event is subscribed to only when there is one to show.
    if (_w.skillToast) {
        _w.skillToast->SetActive(false);
        GameFlow::SubscribeOnUnlockRandomSkillSurvival({this, &GamePlaySurvivalPanel::ShowSkillToast});
        _subscribed = true;
    }
}

void GamePlaySurvivalPanel::OnDestroy() {
    // Removes the same object and method pair that was subscribed; left behind, it would call into
    // a destroyed panel.
    if (_subscribed)
        GameFlow::UnsubscribeOnUnlockRandomSkillSurvival(
            {this, &GamePlaySurvivalPanel::ShowSkillToast});
}

void GamePlaySurvivalPanel::ShowSkillToast() {
    if (!Object().ActiveInHierarchy()) return;
    // The remote lights one skill button; the toast tells the player to look there.
    GameObject* toast = _w.skillToast;
    // A second unlock during a running toast restarts it from zero scale.
    Tweens::Kill(toast);
    toast->SetActive(true);
    toast->SetLocalScale(Vec3(0.0f));
    Tweens::To([toast] { return toast->LocalScale(); }, [toast](Vec3 v) { toast->SetLocalScale(v); },
               Vec3(1.0f), 0.35f, toast)
        .SetEase(Ease::OutBack)
        .OnComplete([toast] {
            // The shrink is filed under the toast as well, so a Kill reaches whichever half is
            // running. Growing 0.35 s, waiting 1.4 s and shrinking 0.25 s make about 2 seconds in
            // all.
            Tweens::To([toast] { return toast->LocalScale(); }, [toast](Vec3 v) { toast->SetLocalScale(v); },
                       Vec3(0.0f), 0.25f, toast)
                .SetEase(Ease::InBack)
                .SetDelay(TOAST_TIME)
                .OnComplete([toast] { toast->SetActive(false); });
        });
}

void GamePlaySurvivalPanel::ShowPanel() {
    UIPanel::ShowPanel();
    ShowButtonAnimation();
    ShowWarning();
}

void GamePlaySurvivalPanel::ClosePanel() {
    HideButtonAnimation();
    UIPanel::ClosePanel();
}

void GamePlaySurvivalPanel::ShowButtonAnimation() {
    // On unscaled time: the first-run warning stands the game still while these may still be sliding.
    PanelTween::SlideX(_backRectTrans, Vec2(-100, _backAnPos.y), _backAnPos.x, ANIMATION_TIME, Ease::OutQuart)
        .SetUnscaled();
    PanelTween::SlideY(_scoreRectTrans, Vec2(0, _scoreAnPos.y + 200), _scoreAnPos.y, ANIMATION_TIME,
                       Ease::OutQuart)
        .SetUnscaled();
}

void GamePlaySurvivalPanel::HideButtonAnimation() {
    // Killing the toast's tweens also drops the step that would switch it off, so that is done
    // here.
    if (_w.skillToast) {
        Tweens::Kill(_w.skillToast);
        _w.skillToast->SetActive(false);
    }
    Tweens::Kill(_w.scoreText);
    // A punch cut short would leave the number enlarged, so its scale is put back by hand.
    _w.scoreText->Object().SetLocalScale(Vec3(1.0f));
    Tweens::Kill(_backRectTrans);
    Tweens::Kill(_scoreRectTrans);
    Tweens::Kill(_warningRectTrans);
}

GameObject* GamePlaySurvivalPanel::WarningHolder() const {
    GameObject* parent = _w.warningImage->Object().Parent();
    return parent ? parent : &_w.warningImage->Object();
}

// Still true during the closing shrink, because the holder is switched off only when that tween
// ends.
bool GamePlaySurvivalPanel::WarningShown() const {
    return WarningHolder()->ActiveInHierarchy();
}

void GamePlaySurvivalPanel::ShowWarning() {
    // A true flag means the warning was already dismissed, since CloseWarning is what sets it.
    if (GameFlow::SurvivalFirstTime()) {
        WarningHolder()->SetActive(false);
        return;
    }
    GameObject* image = &_w.warningImage->Object();
    image->SetLocalScale(Vec3(0.0f));
    // Game time stops only after the 0.5 s growth, so the run goes on behind the warning until
    // then.
    Tweens::To([image] { return image->LocalScale(); }, [image](Vec3 s) { image->SetLocalScale(s); },
               Vec3(1.0f), WARNING_TIME, _warningRectTrans)
        .SetEase(Ease::OutElastic)
        .SetUnscaled()
        .OnComplete([] { Time::SetTimeScale(0.0f); });
}

void GamePlaySurvivalPanel::CloseWarning() {
    Time::SetTimeScale(1.0f);
    GameObject* image = &_w.warningImage->Object();
    GameObject* holder = WarningHolder();
    // Closing during the growth must end that tween first, or both would drive the same scale.
    Tweens::Kill(_warningRectTrans);
    Tweens::To([image] { return image->LocalScale(); }, [image](Vec3 s) { image->SetLocalScale(s); },
               Vec3(0.0f), WARNING_TIME, _warningRectTrans)
        .SetEase(Ease::InBack)
        .SetUnscaled()
        .OnComplete([holder] { holder->SetActive(false); });
    GameFlow::SetSurvivalFirstTime(true);
}

void GamePlaySurvivalPanel::UpdateScore(int score) {
    _w.scoreText->SetText(std::to_string(score));
    // A score of 0 is written without a punch, as is one that arrives while the panel is hidden.
    if (score == 0 || !Object().ActiveInHierarchy()) return;
    // Each point gives the number a little punch.
    GameObject* label = &_w.scoreText->Object();
    // Filed under the text rather than its rect, so a point scored during the opening slide leaves
    // that slide running. Quick points restart the punch at 1.3 instead of stacking.
    Tweens::Kill(_w.scoreText);
    label->SetLocalScale(Vec3(SCORE_PUNCH, SCORE_PUNCH, 1.0f));
    Tweens::To([label] { return label->LocalScale(); }, [label](Vec3 v) { label->SetLocalScale(v); },
               Vec3(1.0f), SCORE_PUNCH_TIME, _w.scoreText)
        .SetEase(Ease::OutBack);
}
