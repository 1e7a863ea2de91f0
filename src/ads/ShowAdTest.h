#pragma once
// A test overlay on the game's screen that imitates the three ad formats with no ad network: a fake
// interstitial with a close button, a fake rewarded video with a receive button, a close button and a
// status message, and a fake banner. Closing them answers the game as the real formats do.
#include "platform/Component.h"

#include <functional>
#include <string>

class Button;
class GameObject;
class Scene;
class Text;

class ShowAdTest : public Component {
public:
    // Above the game's screens and dialogs.
    static constexpr int SORT_ORDER = 950;
    // The close buttons' name, so the autoplay finds them like any ad's.
    static constexpr const char* CLOSE_BUTTON = "AdCloseButton";
    static constexpr const char* RECEIVE_BUTTON = "AdReceiveButton";

    // The screens and widgets the overlay works with.
    struct Widgets {
        GameObject* adInter = nullptr;
        Button* closeAdInterButton = nullptr;
        GameObject* adReward = nullptr;
        Button* receiveAdRewardButton = nullptr;
        Button* closeAdRewardButton = nullptr;
        Text* messAdRewardText = nullptr;
        GameObject* adBanner = nullptr;
    };

    // Builds an overlay with its own canvas, screens and buttons (it survives scene changes).
    static ShowAdTest* Create(Scene& scene);
    // Scene wiring, before the component wakes.
    void SetWidgets(const Widgets& widgets);

    void ShowAdInter(std::function<void()> callback);
    // Hides the fake interstitial, answers its requester and restarts the gateway's interval clock.
    void CloseAdInter();
    void ShowAdReward(std::function<void(bool)> callback);
    void ReciveReward();
    // Hides the fake rewarded video and answers its requester with whether the reward was received.
    void CloseAdReward();
    void AdBannerNegative(bool isShow);

    bool InterstitialShown() const;
    bool RewardShown() const;
    bool BannerShown() const;
    std::string RewardMessage() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HoldGame() const;
    void AddActionToButton();
    void HideAllAd();
    static void SetShown(GameObject* screen, bool shown);

    GameObject* _adInter = nullptr;
    Button* _closeAdInterButton = nullptr;
    std::function<void()> _ad_Inter_Action;
    GameObject* _adReward = nullptr;
    Button* _receiveAdRewardButton = nullptr;
    Button* _closeAdRewardButton = nullptr;
    Text* _messAdRewardText = nullptr;
    std::function<void(bool)> _ad_Reward_Action;
    bool _isRewardReceived = false;
    GameObject* _adBanner = nullptr;
};
