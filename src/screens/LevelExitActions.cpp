#include "screens/LevelExitActions.h"

#include "ads/IronSourceAdsManager.h"
#include "game/GameController.h"
#include "screens/UIController.h"

namespace LevelExitActions {
void RetryToStart(void (*closePanel)()) {
    GameController::RetryCurrentLevel();
    closePanel();
    UIController::ShowStartPanel();
    if (IronSourceAdsManager::Instance) IronSourceAdsManager::Instance->ShowInterstitial();
}

void SkipForReward(void (*closePanel)()) {
    if (!IronSourceAdsManager::Instance) return;
    IronSourceAdsManager::Instance->ShowReward([closePanel](bool rewarded) {
        if (!rewarded) return;
        GameController::SkipToNextLevel();
        closePanel();
        UIController::ShowStartPanel();
    });
}
} // namespace LevelExitActions
