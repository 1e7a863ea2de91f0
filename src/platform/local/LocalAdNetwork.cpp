/*
 * Plays the part of an ad network with timers and random draws. Each ad kind has its own load
 * state, while _showing allows one full-screen ad at a time. Calls from the game change state at
 * once and post their events through Later, so a handler runs after the call has returned and may
 * see newer state. Loads finish in posted tasks that decide between fill and failure, and fills
 * and revenue share one random generator.
 */
#include "platform/local/LocalAdNetwork.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Time.h"
#include "platform/local/LocalAdView.h"
#include "platform/local/MainThreadQueue.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Not owned here; null selects the built-in local network.
AdNetwork* installed = nullptr;

const char* INTERSTITIAL = "interstitial";
const char* REWARDED = "rewarded_video";
const char* BANNER = "banner";

const AdError NO_FILL{509, "No ads to show"};
const AdError NOT_READY{510, "No ad is loaded"};
const AdError BUSY{511, "Another ad is showing"};
const AdError NO_INTERNET{520, "No internet connection"};

// The unsigned char parameter matters: isdigit is undefined for negative char values, which
// non-ASCII text can give.
bool IsNineDigits(const std::string& key) {
    return key.size() == 9 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

AdNetwork& AdNetwork::Get() {
    // Built on the first call even when another network is installed, since the static is
    // initialized before the choice is made.
    static LocalAdNetwork local;
    return installed ? *installed : local;
}

void AdNetwork::Install(AdNetwork* network) {
    installed = network;
}

LocalAdNetwork::LocalAdNetwork(const LocalAdSettings& settings) {
    Configure(settings);
}

void LocalAdNetwork::Configure(const LocalAdSettings& settings) {
    _settings = settings;
    // Reseeding restarts the sequence, so the same seed and the same order of calls repeat the
    // same fills and revenues.
    _random.seed(settings.seed);
}

void LocalAdNetwork::Later(std::function<void()> fn, double delaySeconds) {
    // The posted task holds a weak reference, so it does nothing once this network is destroyed
    // and its captured this is gone.
    std::weak_ptr<int> alive = _alive;
    MainThreadQueue::Post(
        [alive, fn = std::move(fn)] {
            if (alive.lock()) fn();
        },
        delaySeconds);
}

// Offline, a load reaches no ad server and fails with its own error; an ad loaded before stays ready, as
// a phone SDK's cached ad does.
bool LocalAdNetwork::Offline() {
    return Network::InternetReachability() == NetworkReachability::NotReachable;
}

bool LocalAdNetwork::Fills() {
    // The draw lies between 0 and 1: a rate of 0 gives no fills, and 0.25 fills about one load in
    // four.
    return std::uniform_real_distribution<double>(0.0, 1.0)(_random) < _settings.fillRate;
}

AdInfo LocalAdNetwork::Info(const char* adUnit) const {
    return AdInfo{NETWORK_NAME, adUnit, "local-" + std::string(adUnit)};
}

void LocalAdNetwork::SetMetaData(const std::string& key, const std::string& value) {
    Log::Info("Local ad network: meta data " + key + " = " + value);
}

void LocalAdNetwork::ValidateIntegration() {
    Log::Info("Local ad network: integration checked");
}

void LocalAdNetwork::Init(const std::string& appKey) {
    _appKey = appKey;
    // Without an engine there is no scene to hold the view, but the network still starts and
    // raises its events.
    if (Engine::Exists()) LocalAdView::EnsureIn(Engine::Get().GetScene());
    // A malformed key is only logged; initialization completes all the same.
    if (!IsNineDigits(appKey))
        Log::Info("Local ad network: application key \"" + appKey + "\" is not 9 digits");
    Later([this] { _events.sdkInitializationCompleted.Raise(); });
}

void LocalAdNetwork::LoadInterstitial() {
    // A call while an ad is loading or ready is dropped without any event.
    if (_interstitial != Load::Idle) return;
    _interstitial = Load::Loading;
    Later([this] { FinishInterstitialLoad(); }, _settings.loadSeconds);
}

void LocalAdNetwork::FinishInterstitialLoad() {
    // The network is checked when the load ends, so a connection lost during the wait fails it.
    // Being offline also skips the random draw.
    const bool offline = Offline();
    if (offline || !Fills()) {
        const AdError& error = offline ? NO_INTERNET : NO_FILL;
        // The state changes before the events are raised, so a failure handler can start a new
        // load at once.
        _interstitial = Load::Idle;
        _events.interstitialAdLoadFailed.Raise(error);
        _events.interstitialOnAdLoadFailed.Raise(error);
        return;
    }
    _interstitial = Load::Ready;
    _events.interstitialAdReady.Raise();
    _events.interstitialOnAdReady.Raise(Info(INTERSTITIAL));
}

void LocalAdNetwork::ShowInterstitial() {
    // BUSY is tested first, so a show during another ad reports that even when no interstitial is
    // loaded.
    const AdError* error =
        _showing != LocalAdShowing::None ? &BUSY : (!IsInterstitialReady() ? &NOT_READY : nullptr);
    if (error) {
        AdError e = *error;
        Later([this, e] {
            _events.interstitialAdShowFailed.Raise(e);
            _events.interstitialOnAdShowFailed.Raise(e, Info(INTERSTITIAL));
        });
        return;
    }
    // Showing uses up the ad at once, so the next one can load while this card is still open.
    _interstitial = Load::Idle;
    _showing = LocalAdShowing::Interstitial;
    ++_showId;
    Later([this] {
        _events.interstitialAdOpened.Raise();
        _events.interstitialOnAdOpened.Raise(Info(INTERSTITIAL));
        _events.interstitialAdShowSucceeded.Raise();
        _events.interstitialOnAdShowSucceeded.Raise(Info(INTERSTITIAL));
        ReportImpression(INTERSTITIAL);
    });
}

void LocalAdNetwork::LoadRewardedVideo() {
    if (_rewarded != Load::Idle) return;
    _rewarded = Load::Loading;
    Later([this] { FinishRewardedLoad(); }, _settings.loadSeconds);
}

void LocalAdNetwork::FinishRewardedLoad() {
    // A failed rewarded load raises unavailability rather than an error, so offline and no fill
    // look the same to listeners.
    if (Offline() || !Fills()) {
        _rewarded = Load::Idle;
        _events.rewardedVideoAvailabilityChanged.Raise(false);
        _events.rewardedVideoOnAdUnavailable.Raise();
        return;
    }
    _rewarded = Load::Ready;
    _events.rewardedVideoAvailabilityChanged.Raise(true);
    _events.rewardedVideoOnAdAvailable.Raise(Info(REWARDED));
}

void LocalAdNetwork::ShowRewardedVideo() {
    const AdError* error =
        _showing != LocalAdShowing::None ? &BUSY : (!IsRewardedVideoAvailable() ? &NOT_READY : nullptr);
    if (error) {
        AdError e = *error;
        Later([this, e] {
            _events.rewardedVideoAdShowFailed.Raise(e);
            _events.rewardedVideoOnAdShowFailed.Raise(e, Info(REWARDED));
        });
        return;
    }
    _rewarded = Load::Idle;
    _showing = LocalAdShowing::Rewarded;
    _rewardEarned = false;
    _rewardStart = Time::UnscaledNow();
    // The countdown task keeps this number to recognize its own show.
    const int showId = ++_showId;
    Later([this] {
        _events.rewardedVideoAdOpened.Raise();
        _events.rewardedVideoOnAdOpened.Raise(Info(REWARDED));
        _events.rewardedVideoAdStarted.Raise();
        // The shown ad is spent, so listeners hear that none is available, after the opening
        // events.
        _events.rewardedVideoAvailabilityChanged.Raise(false);
        _events.rewardedVideoOnAdUnavailable.Raise();
        ReportImpression(REWARDED);
    });
    Later([this, showId] { GrantReward(showId); }, _settings.rewardSeconds);
}

// If show 5 is closed, _showId becomes 6, and the next show makes it 7. The countdown of show 5
// then matches neither and cannot reward the later video.
void LocalAdNetwork::GrantReward(int showId) {
    // A video closed before its countdown ran out earns nothing.
    if (showId != _showId || _showing != LocalAdShowing::Rewarded) return;
    _rewardEarned = true;
    const AdPlacement placement{"DefaultRewardedVideo", "Reward", 1};
    _events.rewardedVideoAdEnded.Raise();
    _events.rewardedVideoAdRewarded.Raise(placement);
    _events.rewardedVideoOnAdRewarded.Raise(placement, Info(REWARDED));
}

double LocalAdNetwork::RewardSecondsLeft() const {
    if (_showing != LocalAdShowing::Rewarded || _rewardEarned) return 0.0;
    // With a 5 second countdown and 3.5 seconds gone, 1.5 remain. The clamp holds the result at 0
    // when the posted reward runs late.
    return std::max(0.0, _settings.rewardSeconds - (Time::UnscaledNow() - _rewardStart));
}

void LocalAdNetwork::Close() {
    // Copied because _showing is already None when the posted task picks which closed events to
    // raise.
    const LocalAdShowing closing = _showing;
    if (closing == LocalAdShowing::None) return;
    _showing = LocalAdShowing::None;
    // Makes a countdown still in the queue stale.
    ++_showId;
    Later([this, closing] {
        if (closing == LocalAdShowing::Interstitial) {
            _events.interstitialAdClosed.Raise();
            _events.interstitialOnAdClosed.Raise(Info(INTERSTITIAL));
        } else {
            _events.rewardedVideoAdClosed.Raise();
            _events.rewardedVideoOnAdClosed.Raise(Info(REWARDED));
        }
    });
}

void LocalAdNetwork::ClickAd() {
    // Taken at the moment of the tap, since the card may close before the task runs. A tap with no
    // card open raises nothing.
    const LocalAdShowing showing = _showing;
    Later([this, showing] {
        if (showing == LocalAdShowing::Interstitial) {
            _events.interstitialAdClicked.Raise();
            _events.interstitialOnAdClicked.Raise(Info(INTERSTITIAL));
        } else if (showing == LocalAdShowing::Rewarded) {
            const AdPlacement placement{"DefaultRewardedVideo", "Reward", 1};
            _events.rewardedVideoAdClicked.Raise(placement);
            _events.rewardedVideoOnAdClicked.Raise(placement, Info(REWARDED));
        }
    });
}

void LocalAdNetwork::ClickBanner() {
    if (!BannerVisible()) return;
    Later([this] {
        _events.bannerAdClicked.Raise();
        _events.bannerOnAdClicked.Raise(Info(BANNER));
    });
}

void LocalAdNetwork::LoadBanner(const BannerSize& size, BannerPosition position) {
    (void)size;
    _bannerPosition = position;
    // Unlike the other kinds, a ready banner may load again; it is not visible until that load
    // succeeds. The new position applies even when the call stops here.
    if (_banner == Load::Loading) return;
    _banner = Load::Loading;
    // Each accepted load may earn one new impression.
    _bannerImpressed = false;
    Later([this] { FinishBannerLoad(); }, _settings.loadSeconds);
}

void LocalAdNetwork::FinishBannerLoad() {
    const bool offline = Offline();
    if (offline || !Fills()) {
        const AdError& error = offline ? NO_INTERNET : NO_FILL;
        _banner = Load::Idle;
        _events.bannerAdLoadFailed.Raise(error);
        _events.bannerOnAdLoadFailed.Raise(error);
        return;
    }
    _banner = Load::Ready;
    _events.bannerAdLoaded.Raise();
    _events.bannerOnAdLoaded.Raise(Info(BANNER));
    // Covers a banner displayed before its load finished; DisplayBanner covers the opposite order.
    // The shared flag keeps it to one impression per load, so hiding and displaying again earns
    // nothing more.
    if (_bannerDisplayed && !_bannerImpressed) {
        _bannerImpressed = true;
        ReportImpression(BANNER);
    }
}

void LocalAdNetwork::DisplayBanner() {
    _bannerDisplayed = true;
    if (_banner == Load::Ready && !_bannerImpressed) {
        // Set before posting, so a second call before the task runs does not queue another
        // impression.
        _bannerImpressed = true;
        Later([this] { ReportImpression(BANNER); });
    }
}

void LocalAdNetwork::ReportImpression(const char* adUnit) {
    double revenue =
        std::uniform_real_distribution<double>(_settings.revenueMin, _settings.revenueMax)(_random);
    // Keeps six decimals: 0.0123456789 becomes 12345.6789, rounds to 12346 and ends as 0.012346.
    revenue = std::round(revenue * 1e6) / 1e6;
    ++_impressions;
    _events.impressionDataReady.Raise(ImpressionData{NETWORK_NAME, std::string("local-") + adUnit,
                                                     std::string("local-id-") + adUnit, adUnit, revenue});
}
