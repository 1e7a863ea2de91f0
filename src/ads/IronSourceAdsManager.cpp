/*
 * Turns the game's ad requests into calls on one of two targets: the adapter component on the same
 * object, or the test overlay while the switch is on. Interstitials must first pass a wait,
 * measured from a UTC time kept in Prefs, and a level limit; rewarded videos and the banner pass
 * neither. Awake comes before any request, since it claims Instance, starts the wait and settles
 * whether this is the first run. The adapter closes the loop by calling StoreSecondOfAdsInterTime
 * when an interstitial closes, which starts the next wait.
 */
#include "ads/IronSourceAdsManager.h"

#include "ads/DataRemoteFirebase.h"
#include "ads/FirebaseManager.h"
#include "ads/IronSourceManager.h"
#include "ads/ShowAdTest.h"
#include "game/GameFlow.h"
#include "game/PrefsSettings.h"
#include "platform/Attribution.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/UtcTime.h"

namespace {

constexpr int FIRST_LEVEL_WITH_INTERSTITIALS = 3;
constexpr int LAST_ATTRIBUTED_LEVEL = 10;

// Kept outside the class so the switch can be set before a gateway exists; Awake copies it into
// each new one.
bool showAdTestForNewGateways = false;

} // namespace

IronSourceAdsManager* IronSourceAdsManager::Instance = nullptr;

void IronSourceAdsManager::SetShowAdTest(bool isShowAdTest) {
    showAdTestForNewGateways = isShowAdTest;
    if (Instance) Instance->_isShowAdTest = isShowAdTest;
}

void IronSourceAdsManager::Awake() {
    _isShowAdTest = showAdTestForNewGateways;
    if (!Instance) {
        Instance = this;
        Object().MarkSurviveSceneChanges();
    }
    // Launch counts as the start of a wait, so the first interstitial cannot come right after the
    // game opens.
    StoreSecondOfAdsInterTime();
    CheckUserPlayedFirstTime();
}

void IronSourceAdsManager::Start() {
    ShowBanner();
}

void IronSourceAdsManager::OnApplicationFocus(bool focused) {
    // Only the kept gateway answers, so a second gateway in a scene does not double the request.
    if (focused && Instance == this) Instance->ShowInterstitialResume();
}

void IronSourceAdsManager::OnDestroy() {
    // A duplicate gateway being destroyed must not clear the pointer to the kept one.
    if (Instance == this) Instance = nullptr;
}

IronSourceManager* IronSourceAdsManager::Adapter() const {
    IronSourceManager* adapter = Object().GetComponent<IronSourceManager>();
    if (!adapter) Log::Info("===> IronSource: no ad network adapter beside the ad gateway; request dropped");
    return adapter;
}

// Takes the wired or remembered overlay first, then one found in the scene, and builds one last.
ShowAdTest* IronSourceAdsManager::Overlay() {
    if (!_showAdTest) _showAdTest = Object().GetScene().FindObjectOfType<ShowAdTest>();
    if (!_showAdTest) _showAdTest = ShowAdTest::Create(Object().GetScene());
    return _showAdTest;
}

void IronSourceAdsManager::ShowInterstitial(std::function<void()> callback) {
    GetAdInterDataInFirebase();
    RestartTheWaitIfTheClockWentBack();
    const std::string lastTime = Prefs::HasKey(TIME_OF_AD_INTER) ? Prefs::GetString(TIME_OF_AD_INTER) : "";
    // With a wait of 25 seconds, a request 24 seconds after the stored time is refused and one at
    // 25 passes, provided the level is at least 3.
    if (IsTimeHadPassEnough(lastTime, _timeBtwShowAdInter) &&
        GameFlow::CurrentLevelId() >= FIRST_LEVEL_WITH_INTERSTITIALS) {
        if (_isShowAdTest) {
            Overlay()->ShowAdInter(std::move(callback));
            return;
        }
        if (IronSourceManager* adapter = Adapter()) {
            adapter->ShowInterstitial(std::move(callback));
            return;
        }
    }
    // Reached when the policy refuses or no adapter exists, so a caller that continues from its
    // callback is not left waiting.
    if (callback) callback();
}

void IronSourceAdsManager::ShowReward(std::function<void(bool)> callback) {
    if (_isShowAdTest) {
        Overlay()->ShowAdReward(std::move(callback));
        return;
    }
    if (IronSourceManager* adapter = Adapter())
        adapter->ShowReward(std::move(callback));
    else if (callback)
        callback(false);
}

void IronSourceAdsManager::ShowBanner() {
    if (_isShowAdTest) {
        Overlay()->AdBannerNegative(true);
        return;
    }
    if (IronSourceManager* adapter = Adapter()) adapter->ShowBannerFirstLoad();
}

void IronSourceAdsManager::ShowInterstitialResume() {
    GetAdResumeDataInFireBase();
    if (!_hasAdsResume || !_hadPlayOneTime) return;
    if (_isShowAdTest) {
        Overlay()->ShowAdInter({});
        return;
    }
    if (IronSourceManager* adapter = Adapter()) adapter->ShowInterstitial();
}

// A last interstitial later than now means the wall clock was set back (by hand, or a year by a bad
// network time): the wait starts again from now, or no interstitial would come until the clock caught up.
void IronSourceAdsManager::RestartTheWaitIfTheClockWentBack() {
    if (!Prefs::HasKey(TIME_OF_AD_INTER)) return;
    const auto last = UtcTime::Parse(Prefs::GetString(TIME_OF_AD_INTER));
    if (last && *last > UtcTime::NowMs()) StoreSecondOfAdsInterTime();
}

void IronSourceAdsManager::StoreSecondOfAdsInterTime() {
    Prefs::SetString(TIME_OF_AD_INTER, UtcTime::Format(UtcTime::NowMs()));
}

void IronSourceAdsManager::LogAFEvent(int level) {
    if (level < 1 || level > LAST_ATTRIBUTED_LEVEL) return;
    const std::string number = std::to_string(level);
    Attribution::Get().SendEvent("af_completed_level_" + number,
                                 AttributionValues{{"completed_level", number}});
}

void IronSourceAdsManager::GetAdInterDataInFirebase() {
    if (FirebaseManager::Instance) FirebaseManager::Instance->FetchDataConfig();
    const char* key = DataRemoteFirebase::ADS_TIME_INTERVAL;
    // The setting is in whole seconds and is read again for each request, so a changed value
    // applies from the next one.
    _timeBtwShowAdInter = PrefsSettings::HasKey(key) ? static_cast<float>(PrefsSettings::GetInt(key))
                                                     : DEFAULT_TIME_BETWEEN_INTERSTITIALS;
}

void IronSourceAdsManager::GetAdResumeDataInFireBase() {
    if (FirebaseManager::Instance) FirebaseManager::Instance->FetchDataConfig();
    const char* key = DataRemoteFirebase::ADS_RESUME_CHECK;
    // A missing setting counts as 0, which turns resume ads off; a value other than 0 or 1 leaves
    // the flag as it was.
    const int resume = PrefsSettings::HasKey(key) ? PrefsSettings::GetInt(key) : 0;
    if (resume == 0)
        _hasAdsResume = false;
    else if (resume == 1)
        _hasAdsResume = true;
}

void IronSourceAdsManager::CheckUserPlayedFirstTime() {
    // The key's presence decides, not its value. It is written during the first run, so that run
    // still reports false and the next launch reports true.
    if (PrefsSettings::HasKey(FIRST_TIME_USER_PLAYED)) {
        _hadPlayOneTime = true;
        return;
    }
    PrefsSettings::SetInt(FIRST_TIME_USER_PLAYED, 1);
    _hadPlayOneTime = false;
}

bool IronSourceAdsManager::IsTimeHadPassEnough(const std::string& passedInPreviousTimeAsString,
                                               float timeBtw) const {
    const auto previous = UtcTime::Parse(passedInPreviousTimeAsString);
    // A time that cannot be parsed counts as not long enough ago, so no interstitial is allowed on
    // it.
    if (!previous) return false;
    // Dividing by 1000.0 keeps the fraction: 24900 ms gives 24.9, which is still short of 25.
    const double passed = static_cast<double>(UtcTime::NowMs() - *previous) / 1000.0;
    return passed >= static_cast<double>(timeBtw);
}
