#pragma once
// The desktop ad network: loads take a while and fill at a set rate, a shown ad is a card over the
// game that the player closes (a rewarded one after a countdown), the banner sits at the bottom, and
// every impression earns a little revenue. While the device is offline no load fills. Events come through the main-thread queue, never from
// inside the call that caused them.
#include "platform/AdNetwork.h"
#include "platform/local/LocalAdSettings.h"

#include <memory>
#include <random>

enum class LocalAdShowing { None, Interstitial, Rewarded };

class LocalAdNetwork : public AdNetwork {
public:
    static constexpr const char* NETWORK_NAME = "LocalNetwork";

    explicit LocalAdNetwork(const LocalAdSettings& settings = LocalAdSettings::Load());

    void SetConsent(bool consent) override { _consent = consent; }
    void SetMetaData(const std::string& key, const std::string& value) override;
    void ValidateIntegration() override;
    std::string PluginVersion() const override { return "7.3.0-local"; }
    void Init(const std::string& appKey) override;
    void ShouldTrackNetworkState(bool track) override { _trackNetwork = track; }

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return _interstitial == Load::Ready; }
    void ShowInterstitial() override;

    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return _rewarded == Load::Ready; }
    void ShowRewardedVideo() override;

    void LoadBanner(const BannerSize& size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override { _bannerDisplayed = false; }

    // What the player sees, for the card and banner drawing.
    LocalAdShowing Showing() const { return _showing; }
    double RewardSecondsLeft() const;
    bool RewardEarned() const { return _rewardEarned; }
    bool BannerVisible() const { return _bannerDisplayed && _banner == Load::Ready; }
    BannerPosition BannerPlace() const { return _bannerPosition; }
    const std::string& AppKey() const { return _appKey; }

    // The player closes the ad card.
    void Close();
    // The player taps the ad card's artwork, or the banner.
    void ClickAd();
    void ClickBanner();
    // New settings from now on (tests); reseeds the generator.
    void Configure(const LocalAdSettings& settings);
    const LocalAdSettings& Settings() const { return _settings; }

private:
    enum class Load { Idle, Loading, Ready };

    void Later(std::function<void()> fn, double delaySeconds = 0.0);
    static bool Offline();
    bool Fills();
    AdInfo Info(const char* adUnit) const;
    void ReportImpression(const char* adUnit);
    void FinishInterstitialLoad();
    void FinishRewardedLoad();
    void FinishBannerLoad();
    void GrantReward(int showId);

    LocalAdSettings _settings;
    std::mt19937 _random;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    std::string _appKey;
    bool _consent = false;
    bool _trackNetwork = false;
    Load _interstitial = Load::Idle;
    Load _rewarded = Load::Idle;
    Load _banner = Load::Idle;
    bool _bannerDisplayed = false;
    bool _bannerImpressed = false;
    BannerPosition _bannerPosition = BannerPosition::Bottom;
    LocalAdShowing _showing = LocalAdShowing::None;
    int _showId = 0;
    double _rewardStart = 0.0;
    bool _rewardEarned = false;
    int _impressions = 0;
};
