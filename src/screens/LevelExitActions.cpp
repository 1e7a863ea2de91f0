#include "screens/LevelExitActions.h"

#include "ads/IronSourceAdsManager.h"
#include "game/GameFlow.h"
#include "platform/Log.h"
#include "screens/UIController.h"

namespace LevelExitActions {
void RetryToStart(void (*closePanel)()) {
    GameFlow::RetryCurrentLevel();
    closePanel();
    UIController::ShowStartPanel();
    if (IronSourceAdsManager::Instance) IronSourceAdsManager::Instance->ShowInterstitial();
}

void SkipForReward(void (*closePanel)()) {
    if (!IronSourceAdsManager::Instance) return;
    const int flow = UIController::MainFlow();
    IronSourceAdsManager::Instance->ShowReward([closePanel, flow](bool rewarded) {
        if (!rewarded) return;
        if (flow != UIController::MainFlow()) {
            // The level ended under the video (a loss opened the lose panel): that screen stays, and
            // its own skip button offers the skip again.
            Log::Info("Skip: the reward came after the screen changed; the level is not skipped");
            return;
        }
        GameFlow::SkipToNextLevel();
        closePanel();
        UIController::ShowStartPanel();
    });
}
} // namespace LevelExitActions
