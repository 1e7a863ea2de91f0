/*
 * Nothing here acts on a request: load and show calls only raise a counter or, for interstitials,
 * note the time. No call raises an event or changes the two readiness flags, so a test that needs
 * a loaded, closed or failed ad must set the flag or raise the event through Events() itself.
 */
#pragma once
// An ad-mediation SDK whose answers the test sets and whose events the test raises by hand.
#include "platform/AdNetwork.h"
#include "platform/Time.h"

#include <vector>

class FakeAdNetwork : public AdNetwork {
public:
    // Showing an ad leaves this set, so two shows in a row both count.
    bool interstitialReady = false;
    bool rewardedAvailable = false;
    int interstitialShows = 0;
    int rewardedShows = 0;
    int rewardedLoads = 0;
    int bannerLoads = 0;
    int bannerDisplays = 0;
    std::string appKey;
    std::vector<double> interstitialLoadTimes; // game time of each load request

    void SetConsent(bool) override {}
    void SetMetaData(const std::string&, const std::string&) override {}
    void ValidateIntegration() override {}
    std::string PluginVersion() const override { return "fake"; }
    void Init(const std::string& key) override { appKey = key; }
    void ShouldTrackNetworkState(bool) override {}
    // The time allows reload delays to be measured; the list's size serves as the count.
    void LoadInterstitial() override { interstitialLoadTimes.push_back(Time::Now()); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { ++interstitialShows; }
    void LoadRewardedVideo() override { ++rewardedLoads; }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo() override { ++rewardedShows; }
    void LoadBanner(const BannerSize&, BannerPosition) override { ++bannerLoads; }
    void DisplayBanner() override { ++bannerDisplays; }
    void HideBanner() override {}
};
