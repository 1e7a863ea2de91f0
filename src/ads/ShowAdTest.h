#pragma once
// A test overlay on the game's screen that imitates the three ad formats with no ad network: a fake
// interstitial with a close button, a fake rewarded video with a receive button, a close button and a
// status message, and a fake banner. Closing them answers the game as the real formats do.
#include "platform/Component.h"

#include <functional>
#include <string>

class GameObject;

class ShowAdTest : public Component {
public:
    // Builds an overlay with its own screens under parent.
    static ShowAdTest* Create(GameObject& parent);

    void ShowAdInter(std::function<void()> callback);
    // Hides the fake interstitial, answers its requester and restarts the gateway's interval clock.
    void CloseAdInter();
    void ShowAdReward(std::function<void(bool)> callback);
    void ReciveReward();
    // Hides the fake rewarded video and answers its requester with whether the reward was received.
    void CloseAdReward();
    void AdBannerNegative(bool isShow);

    // The fake screens, for the scene wiring.
    void SetScreens(GameObject* adInter, GameObject* adReward, GameObject* adBanner);
    bool InterstitialShown() const;
    bool RewardShown() const;
    bool BannerShown() const;
    const std::string& RewardMessage() const { return _messAdRewardText; }

protected:
    void Awake() override;

private:
    void AddActionToButton();
    void HideAllAd();
    static void SetShown(GameObject* screen, bool shown);

    GameObject* _adInter = nullptr;
    std::function<void()> _ad_Inter_Action;
    GameObject* _adReward = nullptr;
    std::string _messAdRewardText;
    std::function<void(bool)> _ad_Reward_Action;
    bool _isRewardReceived = false;
    GameObject* _adBanner = nullptr;
};
