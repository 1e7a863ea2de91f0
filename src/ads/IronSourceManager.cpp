/*
 * Drives the ad SDK through calls that return at once and events that report the outcome later.
 * Awake configures and starts the SDK, attaches a handler to each event it uses, then requests the
 * first interstitial and rewarded video. A show request takes a hold on game time, and the
 * matching close or show-failed event gives it back. The interstitial and banner handlers also
 * request replacements, and the reward handlers answer the callback stored by ShowReward.
 * OnDestroy must undo both the hold and the subscriptions, because each subscribed handler points
 * at this component.
 */
#include "ads/IronSourceManager.h"

#include "BuildSettings.h"
#include "ads/IronSourceAdsManager.h"
#include "game/PlayHold.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

const std::string TAG = "===> IronSource: ";
// Marks log lines from the second family of events, most of which carry an AdInfo, so they can be
// told from the plain events logged with TAG.
const std::string AD_INFO = "===> IronSource: AdInfo ";
const char* REVENUE_TYPE = "double";

// The shortest text that reads back as the same double.
std::string DoubleText(double value) {
    // A fixed six-decimal format would turn a tiny revenue such as 0.00000012 into 0.000000; the
    // JSON writer keeps its digits.
    return nlohmann::json(value).dump();
}

} // namespace

const char* const IronSourceManager::appKey = ZW_AD_APP_KEY;

template <class... Args, class Handler>
void IronSourceManager::Subscribe(SdkEvent<Args...>& event, Handler handler) {
    // The lambda holds a bare this pointer, so it must be removed before the component goes away.
    // The id returned by Add is what makes that removal possible.
    int id = event.Add([this, handler](Args... args) { (this->*handler)(args...); });
    // The event is captured by reference and has to outlive this component; the stored closure
    // hides the event's argument types, so events of different signatures fit in one list.
    _unsubscribers.push_back([&event, id] { event.Remove(id); });
}

void IronSourceManager::Awake() {
    Attribution::Get().SetHost("", ZW_ATTRIBUTION_HOST);
    AdNetwork& sdk = AdNetwork::Get();
    sdk.ValidateIntegration();
    // Consent and privacy flags go in ahead of Init, so they are already set when the SDK starts.
    SetMetaData();
    Log::Info(TAG + "plugin version " + sdk.PluginVersion());
    Log::Info(TAG + "initialising the SDK");
    sdk.Init(appKey);
    // Handlers are attached before the first loads below, so an early result of those loads finds
    // its handler, including the one that retries a failed interstitial.
    SetEventListener();
    LoadInterstitial();
    LoadRewardAd();
    sdk.ShouldTrackNetworkState(true);
}

void IronSourceManager::OnDestroy() {
    // If the component dies while an ad is up, no close event can reach it any more, so the hold
    // is released here or the game would stay frozen. With no ad up, the hold is left alone.
    if (_adsOnScreen > 0) Time::SetHold(PlayHold::AD, false);
    _adsOnScreen = 0;
    for (auto& unsubscribe : _unsubscribers)
        unsubscribe();
    _unsubscribers.clear();
}

void IronSourceManager::SetMetaData() {
    AdNetwork& sdk = AdNetwork::Get();
    sdk.SetConsent(true);
    sdk.SetMetaData("do_not_sell", "false");
    sdk.SetMetaData("is_child_directed", "false");
}

// Many moments in an ad's life have two events, a plain one and an OnAd one with more detail. Each
// side effect belongs to just one handler of such a pair: for an interstitial's close, the plain
// handler releases the game and the OnAd handler loads the next ad and restarts the wait. Putting
// the same action in both would run it twice when the SDK raises both.
void IronSourceManager::SetEventListener() {
    AdNetworkEvents& e = AdNetwork::Get().Events();
    Subscribe(e.sdkInitializationCompleted, &IronSourceManager::SdkInitializationCompletedEvent);

    Subscribe(e.interstitialAdReady, &IronSourceManager::InterstitialAdReadyEvent);
    Subscribe(e.interstitialAdLoadFailed, &IronSourceManager::InterstitialAdLoadFailedEvent);
    Subscribe(e.interstitialAdShowSucceeded, &IronSourceManager::InterstitialAdShowSucceededEvent);
    Subscribe(e.interstitialAdShowFailed, &IronSourceManager::InterstitialAdShowFailedEvent);
    Subscribe(e.interstitialAdClicked, &IronSourceManager::InterstitialAdClickedEvent);
    Subscribe(e.interstitialAdOpened, &IronSourceManager::InterstitialAdOpenedEvent);
    Subscribe(e.interstitialAdClosed, &IronSourceManager::InterstitialAdClosedEvent);

    Subscribe(e.interstitialOnAdReady, &IronSourceManager::InterstitialOnAdReadyEvent);
    Subscribe(e.interstitialOnAdLoadFailed, &IronSourceManager::InterstitialOnAdLoadFailed);
    Subscribe(e.interstitialOnAdOpened, &IronSourceManager::InterstitialOnAdOpenedEvent);
    Subscribe(e.interstitialOnAdClicked, &IronSourceManager::InterstitialOnAdClickedEvent);
    Subscribe(e.interstitialOnAdShowSucceeded, &IronSourceManager::InterstitialOnAdShowSucceededEvent);
    Subscribe(e.interstitialOnAdShowFailed, &IronSourceManager::InterstitialOnAdShowFailedEvent);
    Subscribe(e.interstitialOnAdClosed, &IronSourceManager::InterstitialOnAdClosedEvent);

    Subscribe(e.rewardedVideoAdOpened, &IronSourceManager::RewardedVideoAdOpenedEvent);
    Subscribe(e.rewardedVideoAdClicked, &IronSourceManager::RewardedVideoAdClickedEvent);
    Subscribe(e.rewardedVideoAdClosed, &IronSourceManager::RewardedVideoAdClosedEvent);
    Subscribe(e.rewardedVideoAvailabilityChanged, &IronSourceManager::RewardedVideoAvailabilityChangedEvent);
    Subscribe(e.rewardedVideoAdStarted, &IronSourceManager::RewardedVideoAdStartedEvent);
    Subscribe(e.rewardedVideoAdEnded, &IronSourceManager::RewardedVideoAdEndedEvent);
    Subscribe(e.rewardedVideoAdRewarded, &IronSourceManager::RewardedVideoAdRewardedEvent);
    Subscribe(e.rewardedVideoAdShowFailed, &IronSourceManager::RewardedVideoAdShowFailedEvent);

    Subscribe(e.rewardedVideoOnAdOpened, &IronSourceManager::RewardedVideoOnAdOpenedEvent);
    Subscribe(e.rewardedVideoOnAdClosed, &IronSourceManager::RewardedVideoOnAdClosedEvent);
    Subscribe(e.rewardedVideoOnAdAvailable, &IronSourceManager::RewardedVideoOnAdAvailable);
    Subscribe(e.rewardedVideoOnAdUnavailable, &IronSourceManager::RewardedVideoOnAdUnavailable);
    Subscribe(e.rewardedVideoOnAdShowFailed, &IronSourceManager::RewardedVideoOnAdShowFailedEvent);
    Subscribe(e.rewardedVideoOnAdRewarded, &IronSourceManager::RewardedVideoOnAdRewardedEvent);
    Subscribe(e.rewardedVideoOnAdClicked, &IronSourceManager::RewardedVideoOnAdClickedEvent);

    Subscribe(e.bannerAdLoaded, &IronSourceManager::BannerAdLoadedEvent);
    Subscribe(e.bannerAdLoadFailed, &IronSourceManager::BannerAdLoadFailedEvent);
    Subscribe(e.bannerAdClicked, &IronSourceManager::BannerAdClickedEvent);
    Subscribe(e.bannerAdScreenPresented, &IronSourceManager::BannerAdScreenPresentedEvent);
    Subscribe(e.bannerAdScreenDismissed, &IronSourceManager::BannerAdScreenDismissedEvent);
    Subscribe(e.bannerAdLeftApplication, &IronSourceManager::BannerAdLeftApplicationEvent);

    Subscribe(e.bannerOnAdLoaded, &IronSourceManager::BannerOnAdLoadedEvent);
    Subscribe(e.bannerOnAdLoadFailed, &IronSourceManager::BannerOnAdLoadFailedEvent);
    Subscribe(e.bannerOnAdClicked, &IronSourceManager::BannerOnAdClickedEvent);
    Subscribe(e.bannerOnAdScreenPresented, &IronSourceManager::BannerOnAdScreenPresentedEvent);
    Subscribe(e.bannerOnAdScreenDismissed, &IronSourceManager::BannerOnAdScreenDismissedEvent);
    Subscribe(e.bannerOnAdLeftApplication, &IronSourceManager::BannerOnAdLeftApplicationEvent);

    Subscribe(e.impressionDataReady, &IronSourceManager::ImpressionDataReadyEvent);
}

// Sends a bare event name with no values attached.
void IronSourceManager::SendAttribution(const char* name) {
    Attribution::Get().SendEvent(name, std::nullopt);
}

void IronSourceManager::LoadInterstitial() {
    AdNetwork::Get().LoadInterstitial();
    Log::Info("======> Load ad Inter");
}

void IronSourceManager::LoadRewardAd() {
    AdNetwork::Get().LoadRewardedVideo();
}

void IronSourceManager::LoadBanner() {
    AdNetwork::Get().LoadBanner(BannerSize{"SMART", true}, BannerPosition::Bottom);
}

void IronSourceManager::ShowInterstitial(std::function<void()> callback) {
    // Sent before the readiness check, so it counts requests, including those for which no ad was
    // loaded. Displays are counted separately, when the ad opens.
    SendAttribution("af_inters_ad_eligible");
    AdNetwork& sdk = AdNetwork::Get();
    if (sdk.IsInterstitialReady()) {
        // The hold is taken before the SDK call. Were it taken after, a show failure reported
        // during the call would find the count at 0 and leave it there, and the hold taken next
        // would have no event left to release it.
        AdOnScreen(true);
        sdk.ShowInterstitial();
        Log::Info("====> Show Ad Inter");
    } else {
        Log::Info("====> Ironsource Interstitial Ads not ready");
        // This request goes without an ad; the load is for a later one.
        LoadInterstitial();
    }
    // Runs right after the show request and does not wait for the ad to close, so the callback
    // must not assume the player has seen it.
    if (callback) callback();
}

void IronSourceManager::ShowReward(std::function<void(bool)> callback) {
    SendAttribution("af_rewarded_ad_eligible");
    // Stored before the show call, so a reward or failure event finds it however early it arrives.
    action_RewardedAdCallback = std::move(callback);
    AdNetwork& sdk = AdNetwork::Get();
    if (sdk.IsRewardedVideoAvailable()) {
        AdOnScreen(true);
        sdk.ShowRewardedVideo();
        return;
    }
    Log::Info(TAG + "Ads Rewarded not ready");
    LoadRewardAd();
    // Here the answer comes before ShowReward returns, whereas a shown video answers later from an
    // event. Callers have to cope with both.
    SettleReward(false);
}

// A full-screen ad is the phone's screen while it shows: the game stands still under it from the
// request until the ad closes or fails to show, and goes on in the first frame after it.
void IronSourceManager::AdOnScreen(bool shown) {
    // The floor at 0 guards against a close or failure with no matching show. Without it the count
    // would fall to -1, the next ad would bring it to 0, and the game would run on under that ad.
    _adsOnScreen = std::max(0, _adsOnScreen + (shown ? 1 : -1));
    Time::SetHold(PlayHold::AD, _adsOnScreen > 0);
}

void IronSourceManager::SettleReward(bool rewarded) {
    // Cleared before the call, so a callback that asks for another video keeps that one's callback.
    auto callback = std::move(action_RewardedAdCallback);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly. A
    // second settle then finds nothing to call, and one request cannot be rewarded twice.
    action_RewardedAdCallback = nullptr;
    if (callback) callback(rewarded);
}

void IronSourceManager::ShowBannerFirstLoad() {
    // Display is requested straight after the load request, without waiting for the loaded event.
    LoadBanner();
    ShowBanner(true);
}

void IronSourceManager::ShowBanner(bool isShow) {
    if (isShow)
        AdNetwork::Get().DisplayBanner();
    else
        AdNetwork::Get().HideBanner();
}

void IronSourceManager::HideBanner() {
    AdNetwork::Get().HideBanner();
}

void IronSourceManager::LogAdRevenue(const std::string& adNetwork, const std::string& mediationNetwork,
                                     double revenue, const std::string& currency,
                                     const std::vector<std::pair<std::string, std::string>>& extra) {
    (void)mediationNetwork;
    Log::Info("====> Af AdRevenue: " + adNetwork + " - " + REVENUE_TYPE + " - " + DoubleText(revenue));
    // The pairs are copied into the container the attribution call takes. The mediation name
    // passed in is not used, as the call below gets the enum value.
    AttributionValues values(extra.begin(), extra.end());
    Attribution::Get().LogAdRevenue(adNetwork, MediationNetwork::IronSource, revenue, currency, values);
}

// The SDK's events.

void IronSourceManager::SdkInitializationCompletedEvent() {
    Log::Info(TAG + "I got SdkInitializationCompletedEvent");
}

void IronSourceManager::InterstitialAdReadyEvent() {
    Log::Info(TAG + "InterstitialAdReadyEvent");
}

void IronSourceManager::InterstitialAdLoadFailedEvent(const AdError& error) {
    Log::Info(TAG + "InterstitialAdLoadFailedEvent " + error.ToString());
}

void IronSourceManager::InterstitialAdShowSucceededEvent() {
    Log::Info(TAG + "InterstitialAdShowSucceededEvent");
}

void IronSourceManager::InterstitialAdShowFailedEvent(const AdError& error) {
    Log::Info(TAG + "InterstitialAdShowFailedEvent " + error.ToString());
    // No close event is counted on after a failed show, so the hold is released here;
    // InterstitialOnAdShowFailedEvent just logs and must not release it again.
    AdOnScreen(false);
}

void IronSourceManager::InterstitialAdClickedEvent() {
    Log::Info(TAG + "InterstitialAdClickedEvent");
}

void IronSourceManager::InterstitialAdOpenedEvent() {
    Log::Info(TAG + "InterstitialAdOpenedEvent");
}

void IronSourceManager::InterstitialAdClosedEvent() {
    Log::Info(TAG + "InterstitialAdClosedEvent");
    // Game time resumes here unless another ad is still counted. Loading the next interstitial is
    // left to InterstitialOnAdClosedEvent.
    AdOnScreen(false);
}

void IronSourceManager::InterstitialOnAdReadyEvent(const AdInfo& info) {
    Log::Info(AD_INFO + "InterstitialOnAdReadyEvent adInfo: " + info.adNetwork);
    // A successful load ends the run of failures, so the next failure starts again from the
    // shortest wait.
    _adInterRetryAttempt = 0;
    SendAttribution("af_inters_api_called");
}

void IronSourceManager::InterstitialOnAdLoadFailed(const AdError& error) {
    Log::Info(AD_INFO + "InterstitialOnAdLoadFailed adError: " + error.ToString());
    ++_adInterRetryAttempt;
    // The wait doubles with each failure in a row: 2 after the first, then 4, 8, 16, 32 and 64,
    // where it stays. The cap at 6 also keeps the shift within the range of an int however long
    // the failures go on.
    const float wait = static_cast<float>(1 << std::min(6, _adInterRetryAttempt));
    Invoke([this] { LoadInterstitial(); }, wait);
}

void IronSourceManager::InterstitialOnAdOpenedEvent(const AdInfo& info) {
    Log::Info(AD_INFO + "InterstitialOnAdOpenedEvent adInfo: " + info.adNetwork);
    SendAttribution("af_inters_displayed");
    // Counts openings, not requests, so an ad that fails to show does not move the player towards
    // a milestone. The count is not saved and starts at 0 with each new component.
    ++_timeAdInterDisplay;
    // Testing for equality sends each milestone once: the fifth opening sends the 5-times event,
    // while the sixth sends nothing beyond the plain displayed event.
    if (_timeAdInterDisplay == 5)
        SendAttribution("af_inters_displayed_5_times");
    else if (_timeAdInterDisplay == 10)
        SendAttribution("af_inters_displayed_10_times");
    else if (_timeAdInterDisplay == 15)
        SendAttribution("af_inters_displayed_15_times");
}

void IronSourceManager::InterstitialOnAdClickedEvent(const AdInfo& info) {
    Log::Info(AD_INFO + "InterstitialOnAdClickedEvent adInfo: " + info.adNetwork);
}

void IronSourceManager::InterstitialOnAdShowSucceededEvent(const AdInfo& info) {
    Log::Info(AD_INFO + "InterstitialOnAdShowSucceededEvent adInfo: " + info.adNetwork);
}

void IronSourceManager::InterstitialOnAdShowFailedEvent(const AdError& error, const AdInfo& info) {
    Log::Info(AD_INFO + "InterstitialOnAdShowFailedEvent adInfo: " + info.adNetwork +
              " adError: " + error.ToString());
}

void IronSourceManager::InterstitialOnAdClosedEvent(const AdInfo& info) {
    Log::Info(AD_INFO + "InterstitialOnAdClosedEvent adInfo: " + info.adNetwork);
    _adInterRetryAttempt = 0;
    // The ad just shown is used up, so the next one is requested now to be ready by the time the
    // wait has passed.
    LoadInterstitial();
    // The wait runs from the close, so time spent inside the ad does not count towards it. The
    // gateway clears Instance when it is destroyed, hence the check.
    if (IronSourceAdsManager::Instance) IronSourceAdsManager::Instance->StoreSecondOfAdsInterTime();
}

void IronSourceManager::RewardedVideoAdOpenedEvent() {
    Log::Info(TAG + "RewardedVideoAdOpenedEvent");
}

void IronSourceManager::RewardedVideoAdClickedEvent(const AdPlacement& placement) {
    Log::Info(TAG + "RewardedVideoAdClickedEvent " + placement.placementName);
}

void IronSourceManager::RewardedVideoAdClosedEvent() {
    Log::Info(TAG + "RewardedVideoAdClosedEvent");
    AdOnScreen(false);
    // Requests the next video as soon as this one is over. The callback is not touched here: its
    // answer comes from the rewarded or the show-failed event.
    LoadRewardAd();
}

void IronSourceManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    (void)available;
    Log::Info(TAG + "RewardedVideoAvailabilityChangedEvent");
}

void IronSourceManager::RewardedVideoAdStartedEvent() {
    Log::Info(TAG + "RewardedVideoAdStartedEvent");
}

void IronSourceManager::RewardedVideoAdEndedEvent() {
    Log::Info(TAG + "RewardedVideoAdEndedEvent");
}

void IronSourceManager::RewardedVideoAdRewardedEvent(const AdPlacement& placement) {
    (void)placement;
    Log::Info(TAG + "RewardedVideoAdRewardedEvent");
    // Answers the callback while the video may still be on screen, since the hold is released by
    // the close event and not here. RewardedVideoOnAdRewardedEvent only logs, which keeps the
    // reward single.
    SettleReward(true);
}

void IronSourceManager::RewardedVideoAdShowFailedEvent(const AdError& error) {
    (void)error;
    Log::Info(TAG + "RewardedVideoAdShowFailedEvent");
    // The hold goes first, so the callback runs with this ad no longer counted and may ask for
    // another video, which takes its own hold.
    AdOnScreen(false);
    SettleReward(false);
}

void IronSourceManager::RewardedVideoOnAdOpenedEvent(const AdInfo& info) {
    Log::Info(AD_INFO + "RewardedVideoOnAdOpenedEvent adInfo: " + info.adNetwork);
    SendAttribution("af_rewarded_ad_displayed");
}

void IronSourceManager::RewardedVideoOnAdClosedEvent(const AdInfo& info) {
    Log::Info(AD_INFO + "RewardedVideoOnAdClosedEvent adInfo: " + info.adNetwork);
}

void IronSourceManager::RewardedVideoOnAdAvailable(const AdInfo& info) {
    Log::Info(AD_INFO + "RewardedVideoOnAdAvailable adInfo: " + info.adNetwork);
    // Sent when a video becomes available, not when one is requested; the unavailable event sends
    // nothing.
    SendAttribution("af_rewarded_api_called");
}

void IronSourceManager::RewardedVideoOnAdUnavailable() {
    Log::Info(AD_INFO + "RewardedVideoOnAdUnavailable");
}

void IronSourceManager::RewardedVideoOnAdShowFailedEvent(const AdError& error, const AdInfo& info) {
    // Only logged: RewardedVideoAdShowFailedEvent has the job of releasing the hold and answering
    // the callback.
    Log::Info(AD_INFO + "RewardedVideoOnAdShowFailedEvent adError: " + error.ToString() +
              " adInfo: " + info.adNetwork);
}

void IronSourceManager::RewardedVideoOnAdRewardedEvent(const AdPlacement& placement, const AdInfo& info) {
    (void)placement;
    Log::Info(AD_INFO + "RewardedVideoOnAdRewardedEvent adInfo: " + info.adNetwork);
}

void IronSourceManager::RewardedVideoOnAdClickedEvent(const AdPlacement& placement, const AdInfo& info) {
    (void)placement;
    Log::Info(AD_INFO + "RewardedVideoOnAdClickedEvent adInfo: " + info.adNetwork);
}

void IronSourceManager::BannerAdLoadedEvent() {
    Log::Info(TAG + "BannerAdLoadedEvent");
}

void IronSourceManager::BannerAdLoadFailedEvent(const AdError& error) {
    Log::Info(TAG + "BannerAdLoadFailedEvent " + error.ToString());
}

void IronSourceManager::BannerAdClickedEvent() {
    Log::Info(TAG + "BannerAdClickedEvent");
}

void IronSourceManager::BannerAdScreenPresentedEvent() {
    Log::Info(TAG + "BannerAdScreenPresentedEvent");
}

void IronSourceManager::BannerAdScreenDismissedEvent() {
    Log::Info(TAG + "BannerAdScreenDismissedEvent");
}

void IronSourceManager::BannerAdLeftApplicationEvent() {
    Log::Info(TAG + "BannerAdLeftApplicationEvent");
}

void IronSourceManager::BannerOnAdLoadedEvent(const AdInfo& info) {
    Log::Info(AD_INFO + "BannerOnAdLoadedEvent adInfo: " + info.adNetwork);
}

void IronSourceManager::BannerOnAdLoadFailedEvent(const AdError& error) {
    Log::Info(AD_INFO + "BannerOnAdLoadFailedEvent adError: " + error.ToString());
    // The new request is made here and not in BannerAdLoadFailedEvent, so a failure reported
    // through both events leads to one reload.
    LoadBanner();
}

void IronSourceManager::BannerOnAdClickedEvent(const AdInfo& info) {
    Log::Info(AD_INFO + "BannerOnAdClickedEvent adInfo: " + info.adNetwork);
}

void IronSourceManager::BannerOnAdScreenPresentedEvent(const AdInfo& info) {
    Log::Info(AD_INFO + "BannerOnAdScreenPresentedEvent adInfo: " + info.adNetwork);
}

void IronSourceManager::BannerOnAdScreenDismissedEvent(const AdInfo& info) {
    Log::Info(AD_INFO + "BannerOnAdScreenDismissedEvent adInfo: " + info.adNetwork);
}

void IronSourceManager::BannerOnAdLeftApplicationEvent(const AdInfo& info) {
    Log::Info(AD_INFO + "BannerOnAdLeftApplicationEvent " + info.adNetwork);
}

void IronSourceManager::ImpressionDataReadyEvent(const ImpressionData& impression) {
    // This tests whether a revenue was supplied, not whether it is above zero: an impression worth
    // 0.0 is still forwarded, while one without a figure is dropped from both reports.
    if (!impression.revenue) {
        Log::Info("====> Impression Data without revenue from " + impression.adNetwork + "; not forwarded");
        return;
    }
    const double revenue = *impression.revenue;
    Log::Info(std::string("====> Impression Data Value ") + REVENUE_TYPE + " " + DoubleText(revenue));
    // Analytics and attribution receive the same amount, with the currency given as USD in both
    // calls, so the two totals stay comparable.
    Analytics::Get().LogEvent("ad_impression", {{"ad_platform", std::string("ironSource")},
                                                {"ad_source", impression.adNetwork},
                                                {"ad_unit_name", impression.instanceName},
                                                {"ad_format", impression.adUnit},
                                                {"currency", std::string("USD")},
                                                {"value", revenue}});
    // Attribution gets the instance id under ad_unit, whereas analytics above gets the instance
    // name under ad_unit_name.
    LogAdRevenue(impression.adNetwork, MediationNetworkName(MediationNetwork::IronSource), revenue, "USD",
                 {{"ad_unit", impression.instanceId}});
}
