/*
 * Runs the overlay of a level in play: slides its buttons and progress bar in, and shows either
 * the level's place in its block or the boss's health. Init stores the resting positions that each
 * ShowPanel slides back to, so SetWidgets must come before Init, and Init before the first
 * ShowPanel. Both buttons hand LevelExitActions the function that closes this panel.
 */
#include "screens/GamePlayPanel.h"

#include "game/GameFlow.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Tween.h"
#include "screens/LevelExitActions.h"
#include "screens/PanelTween.h"
#include "screens/UIController.h"

void GamePlayPanel::Init() {
    StoreDefaultData();
    AddEventToButton();
}

// Must run before the first slide moves the elements, or a starting point would be stored as the
// resting place.
void GamePlayPanel::StoreDefaultData() {
    _backRectTrans = _w.backButton->Object().GetComponent<RectTransform>();
    _skipRectTrans = _w.skipButton->Object().GetComponent<RectTransform>();
    _backAnPos = _backRectTrans->AnchoredPosition();
    _skipAnPos = _skipRectTrans->AnchoredPosition();
    _processBarAnPos = _w.processBarRectTrans->AnchoredPosition();
}

void GamePlayPanel::AddEventToButton() {
    _w.backButton->AddListener([] { LevelExitActions::RetryToStart(&UIController::CloseGamePlayPanel); });
    _w.skipButton->AddListener([] { LevelExitActions::SkipForReward(&UIController::CloseGamePlayPanel); });
}

void GamePlayPanel::ShowPanel() {
    // The bar is chosen first, so the panel does not open on the previous level's progress.
    UpdateProgressLevel();
    UIPanel::ShowPanel();
    ShowButtonAnimation();
}

void GamePlayPanel::ClosePanel() {
    HideButtonAnimation();
    UIPanel::ClosePanel();
}

void GamePlayPanel::ShowButtonAnimation() {
    PanelTween::SlideX(_backRectTrans, Vec2(-100, _backAnPos.y), _backAnPos.x, ANIMATION_TIME,
                       Ease::OutQuart);
    PanelTween::SlideX(_skipRectTrans, Vec2(200, _skipAnPos.y), _skipAnPos.x, ANIMATION_TIME, Ease::OutQuart);
    PanelTween::SlideY(_w.processBarRectTrans, Vec2(0, 100), _processBarAnPos.y, ANIMATION_TIME,
                       Ease::OutQuart);
}

void GamePlayPanel::HideButtonAnimation() {
    Tweens::Kill(_backRectTrans);
    Tweens::Kill(_skipRectTrans);
    Tweens::Kill(_w.processBarRectTrans);
}

void GamePlayPanel::UpdateProgressLevel() {
    // Level 13 gives 13 % 8 = 5, hence sprite index 4; level 16 gives 0 and gets the boss bar,
    // starting full.
    int place = GameFlow::CurrentLevelId() % LEVELS_PER_BLOCK;
    if (place != 0) {
        _w.bossHealthBar->SetActive(false);
        _w.levelProgressImage->Object().SetActive(true);
        // A negative id (a hand-typed test level) has no place; show the first.
        int index = place > 0 ? place - 1 : 0;
        if (index < static_cast<int>(_w.listOfLevelBar.size()))
            _w.levelProgressImage->SetSprite(_w.listOfLevelBar[index]);
        return;
    }
    _w.levelProgressImage->Object().SetActive(false);
    _w.bossHealthBar->SetActive(true);
    _w.bossHealthCoreImage->SetFillAmount(1.0f);
}

void GamePlayPanel::UpdateBossHealthBar(float currentHealth, float maxHealth) {
    // A zero maximum reads as empty instead of dividing by zero; 30 of 120 fills 0.25.
    float fill = maxHealth != 0.0f ? currentHealth / maxHealth : 0.0f;
    _w.bossHealthCoreImage->SetFillAmount(MathUtil::Clamp01(fill));
}
