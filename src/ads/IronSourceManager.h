#pragma once
// The only component that talks to the ad-mediation SDK. It keeps an interstitial loaded (retrying
// with back-off), shows interstitials and rewarded videos for the gateway on the same object, shows
// the banner, and forwards every impression's revenue to analytics and attribution.
#include "platform/AdNetwork.h"
#include "platform/Component.h"

#include <functional>
#include <string>
#include <vector>

class IronSourceManager : public Component {
public:
    // The ad network's application key: a setting of the build.
    static const char* const appKey;

    // Tries to show an interstitial; the callback runs at once either way.
    void ShowInterstitial(std::function<void()> callback = {});
    // Tries to show a rewarded video; the callback later gets whether the reward was earned.
    void ShowReward(std::function<void(bool)> callback);
    // Loads the banner and displays it.
    void ShowBannerFirstLoad();
    void ShowBanner(bool isShow);
    void HideBanner();

    // Interstitials opened in this run.
    int InterstitialDisplayCount() const { return _timeAdInterDisplay; }
    // Consecutive failed interstitial loads.
    int InterstitialRetryAttempt() const { return _adInterRetryAttempt; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AdOnScreen(bool shown);
    void SetMetaData();
    void SetEventListener();
    void LoadInterstitial();
    void LoadRewardAd();
    void LoadBanner();
    void LogAdRevenue(const std::string& adNetwork, const std::string& mediationNetwork, double revenue,
                      const std::string& currency,
                      const std::vector<std::pair<std::string, std::string>>& extra);
    void SendAttribution(const char* name);
    // Hands the pending rewarded callback its answer, once.
    void SettleReward(bool rewarded);

    void SdkInitializationCompletedEvent();
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void InterstitialOnAdReadyEvent(const AdInfo& info);
    void InterstitialOnAdLoadFailed(const AdError& error);
    void InterstitialOnAdOpenedEvent(const AdInfo& info);
    void InterstitialOnAdClickedEvent(const AdInfo& info);
    void InterstitialOnAdShowSucceededEvent(const AdInfo& info);
    void InterstitialOnAdShowFailedEvent(const AdError& error, const AdInfo& info);
    void InterstitialOnAdClosedEvent(const AdInfo& info);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent(const AdPlacement& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const AdError& error);
    void RewardedVideoOnAdOpenedEvent(const AdInfo& info);
    void RewardedVideoOnAdClosedEvent(const AdInfo& info);
    void RewardedVideoOnAdAvailable(const AdInfo& info);
    void RewardedVideoOnAdUnavailable();
    void RewardedVideoOnAdShowFailedEvent(const AdError& error, const AdInfo& info);
    void RewardedVideoOnAdRewardedEvent(const AdPlacement& placement, const AdInfo& info);
    void RewardedVideoOnAdClickedEvent(const AdPlacement& placement, const AdInfo& info);
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const AdError& error);
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent();
    void BannerAdScreenDismissedEvent();
    void BannerAdLeftApplicationEvent();
    void BannerOnAdLoadedEvent(const AdInfo& info);
    void BannerOnAdLoadFailedEvent(const AdError& error);
    void BannerOnAdClickedEvent(const AdInfo& info);
    void BannerOnAdScreenPresentedEvent(const AdInfo& info);
    void BannerOnAdScreenDismissedEvent(const AdInfo& info);
    void BannerOnAdLeftApplicationEvent(const AdInfo& info);
    void ImpressionDataReadyEvent(const ImpressionData& impression);

    template <class... Args, class Handler> void Subscribe(SdkEvent<Args...>& event, Handler handler);

    int _adInterRetryAttempt = 0;
    [[maybe_unused]] int _adRewardRetryAttempt = 0;
    int _timeAdInterDisplay = 0;
    std::function<void(bool)> action_RewardedAdCallback;
    std::vector<std::function<void()>> _unsubscribers;
    int _adsOnScreen = 0; // shown and not yet closed or failed: game time is held while any is
};
