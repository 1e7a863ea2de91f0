#pragma once
// The ad-mediation SDK: interstitial, rewarded video and banner formats, their events, and the
// impression data (with revenue) of every ad shown. Events reach the game on the main thread, in a
// later frame than the call that caused them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One SDK event with any number of handlers, called in subscription order.
template <class... Args> class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Handler handler) {
        _handlers.emplace_back(++_lastId, std::move(handler));
        return _lastId;
    }
    void Remove(int id) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it)
            if (it->first == id) {
                _handlers.erase(it);
                return;
            }
    }
    // A handler that removes itself or another one while being called is safe: the list is copied.
    void Raise(Args... args) const {
        if (_handlers.empty()) return;
        auto copy = _handlers;
        for (auto& entry : copy)
            entry.second(args...);
    }
    bool Empty() const { return _handlers.empty(); }
    void Clear() { _handlers.clear(); }

private:
    std::vector<std::pair<int, Handler>> _handlers;
    int _lastId = 0;
};

struct AdInfo {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
};

struct AdError {
    int code = 0;
    std::string description;
    // The text form that the log lines show.
    std::string ToString() const { return std::to_string(code) + " : " + description; }
};

struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

struct ImpressionData {
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::string adUnit; // "interstitial", "rewarded_video", "banner"
    std::optional<double> revenue;
};

// "SMART" sizes itself to the screen width; the adaptive flag lets it choose its height.
struct BannerSize {
    std::string description = "SMART";
    bool adaptive = false;
};

enum class BannerPosition { Top, Bottom };

// Every event source of the SDK: the plain events and the ones that carry an ad-info record.
struct AdNetworkEvents {
    SdkEvent<> sdkInitializationCompleted;

    SdkEvent<> interstitialAdReady;
    SdkEvent<const AdError&> interstitialAdLoadFailed;
    SdkEvent<> interstitialAdShowSucceeded;
    SdkEvent<const AdError&> interstitialAdShowFailed;
    SdkEvent<> interstitialAdClicked;
    SdkEvent<> interstitialAdOpened;
    SdkEvent<> interstitialAdClosed;

    SdkEvent<const AdInfo&> interstitialOnAdReady;
    SdkEvent<const AdError&> interstitialOnAdLoadFailed;
    SdkEvent<const AdInfo&> interstitialOnAdOpened;
    SdkEvent<const AdInfo&> interstitialOnAdClicked;
    SdkEvent<const AdInfo&> interstitialOnAdShowSucceeded;
    SdkEvent<const AdError&, const AdInfo&> interstitialOnAdShowFailed;
    SdkEvent<const AdInfo&> interstitialOnAdClosed;

    SdkEvent<> rewardedVideoAdOpened;
    SdkEvent<const AdPlacement&> rewardedVideoAdClicked;
    SdkEvent<> rewardedVideoAdClosed;
    SdkEvent<bool> rewardedVideoAvailabilityChanged;
    SdkEvent<> rewardedVideoAdStarted;
    SdkEvent<> rewardedVideoAdEnded;
    SdkEvent<const AdPlacement&> rewardedVideoAdRewarded;
    SdkEvent<const AdError&> rewardedVideoAdShowFailed;

    SdkEvent<const AdInfo&> rewardedVideoOnAdOpened;
    SdkEvent<const AdInfo&> rewardedVideoOnAdClosed;
    SdkEvent<const AdInfo&> rewardedVideoOnAdAvailable;
    SdkEvent<> rewardedVideoOnAdUnavailable;
    SdkEvent<const AdError&, const AdInfo&> rewardedVideoOnAdShowFailed;
    SdkEvent<const AdPlacement&, const AdInfo&> rewardedVideoOnAdRewarded;
    SdkEvent<const AdPlacement&, const AdInfo&> rewardedVideoOnAdClicked;

    SdkEvent<> bannerAdLoaded;
    SdkEvent<const AdError&> bannerAdLoadFailed;
    SdkEvent<> bannerAdClicked;
    SdkEvent<> bannerAdScreenPresented;
    SdkEvent<> bannerAdScreenDismissed;
    SdkEvent<> bannerAdLeftApplication;

    SdkEvent<const AdInfo&> bannerOnAdLoaded;
    SdkEvent<const AdError&> bannerOnAdLoadFailed;
    SdkEvent<const AdInfo&> bannerOnAdClicked;
    SdkEvent<const AdInfo&> bannerOnAdScreenPresented;
    SdkEvent<const AdInfo&> bannerOnAdScreenDismissed;
    SdkEvent<const AdInfo&> bannerOnAdLeftApplication;

    SdkEvent<const ImpressionData&> impressionDataReady;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // The SDK in use: the one installed, else the local stand-in.
    static AdNetwork& Get();
    // Installs another SDK (a test's own); nullptr goes back to the local stand-in. Not owned.
    static void Install(AdNetwork* network);

    virtual void SetConsent(bool consent) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    // Checks the integration and writes what it finds to the log.
    virtual void ValidateIntegration() = 0;
    virtual std::string PluginVersion() const = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadBanner(const BannerSize& size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    AdNetworkEvents& Events() { return _events; }

protected:
    AdNetworkEvents _events;
};
