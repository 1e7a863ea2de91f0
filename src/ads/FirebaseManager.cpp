/*
 * Start asks for an SDK dependency check, and its continuation stores the app and calls
 * InitFirebase, which sets the defaults and starts the first fetch. When a fetch finishes,
 * FetchComplete runs on the main thread, logs the outcome and copies the configured values into
 * PrefsSettings. Continuations that use the manager go through Guarded, which shares the _life
 * record with OnDestroy. The level events are static and need no instance.
 */
#include "ads/FirebaseManager.h"

#include "ads/DataRemoteFirebase.h"
#include "game/PrefsSettings.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RemoteConfig.h"
#include "platform/UtcTime.h"

#include <cstdint>
#include <limits>

namespace {

constexpr double SESSION_TIMEOUT_SECONDS = 30 * 60;

// Runs fn only while the manager lives, and keeps it alive (its lock held) while fn runs.
template <class Life, class Fn> auto Guarded(const std::shared_ptr<Life>& life, Fn fn) {
    // The lambda holds its own shared_ptr, so the mutex still exists if the manager is gone when
    // the continuation runs. std::mutex is not recursive, so fn must not reach OnDestroy on the
    // same thread.
    return [life, fn](auto&&... args) {
        std::lock_guard<std::mutex> lock(life->mutex);
        if (life->alive) fn(args...);
    };
}

// Level ids start at 1; an event named after any other would be no level's ("start_level_00-3").
bool IsLevelId(int level) {
    if (level >= 1) return true;
    Log::Info("No level event for level id " + std::to_string(level));
    return false;
}
} // namespace

FirebaseManager* FirebaseManager::Instance = nullptr;

void FirebaseManager::Awake() {
    // A later manager leaves Instance as it is and is not marked to survive scene changes.
    if (Instance) return;
    Instance = this;
    Object().MarkSurviveSceneChanges();
}

void FirebaseManager::Start() {
    _dependencyCheck =
        Analytics::Get().CheckAndFixDependencies(Guarded(_life, [this](DependencyStatus status) {
            if (status == DependencyStatus::Available) {
                app = Analytics::Get().DefaultApp();
                InitFirebase();
            } else {
                Log::Info(std::string("Could not resolve all Firebase dependencies: ") +
                          DependencyStatusName(status));
            }
        }));
}

// Taking the lock waits for a guarded continuation that is already running; those that come later
// see alive false and do nothing. Instance is cleared only by the manager it points to, so
// destroying a duplicate leaves the first one reachable.
void FirebaseManager::OnDestroy() {
    {
        std::lock_guard<std::mutex> lock(_life->mutex);
        _life->alive = false;
    }
    if (Instance == this) Instance = nullptr;
}

void FirebaseManager::InitFirebase() {
    RemoteConfig::Get().SetDefaults({{"draw_theme", int64_t{1}}});
    Analytics::Get().SetSessionTimeoutSeconds(SESSION_TIMEOUT_SECONDS);
    FetchDataAsync();
}

SdkTask FirebaseManager::FetchDataAsync() {
    Log::Info("Retching data...");
    SdkTask fetch = RemoteConfig::Get().Fetch(0.0);
    // The continuation's task is returned, not the fetch itself, so whoever waits on it also waits
    // for FetchComplete.
    return fetch.ContinueWithOnMainThread(
        Guarded(_life, [this](const SdkTask& task) { FetchComplete(task); }));
}

void FirebaseManager::FetchRemoteData() {
    FetchDataAsync();
}

void FirebaseManager::FetchComplete(const SdkTask& task) {
    (void)task;
    RemoteConfig& config = RemoteConfig::Get();
    // The outcome is read from the configuration's own info, which is why the task goes unused.
    // Each status leaves the switch by a break, so the copies below run after a failed or pending
    // fetch too.
    const FetchInfo info = config.Info();
    switch (info.lastFetchStatus) {
    case FetchStatus::Success:
        // This lambda captures nothing of the manager, so it needs no Guarded.
        config.Activate().ContinueWithOnMainThread([](const SdkTask&) {
            Log::Info("Remote data loaded and ready (last fetch time " +
                      UtcTime::Format(RemoteConfig::Get().Info().fetchTimeMs) + ").");
        });
        break;
    case FetchStatus::Failure:
        if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
            Log::Info("Fetch throttled until " + UtcTime::Format(info.throttledEndTimeMs));
        else if (info.lastFetchFailureReason == FetchFailureReason::Error)
            Log::Info("Fetch failed for unknown reason");
        break;
    case FetchStatus::Pending:
        Log::Info("Latest Fetch call still pending.");
        break;
    }
    // One write of the preference file for all the copies.
    PrefsSettings::Batch copies;
    FetchDataConfig();
    FetchDataRateConfig();
}

int FirebaseManager::ToInt32(int64_t value, const char* key) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    if (value >= lo && value <= hi) return static_cast<int>(value);
    // Out-of-range values stop at the nearer limit instead of wrapping: 3000000000 becomes
    // 2147483647.
    const int64_t clamped = value < lo ? lo : hi;
    Log::Info(std::string("Remote value \"") + key + "\" " + std::to_string(value) +
              " does not fit 32 bits; using " + std::to_string(clamped));
    return static_cast<int>(clamped);
}

// Offline at the first launch, remote configuration has failed to fetch and has never held a value: a
// key it has no value for says nothing, so the stored copy (or the gateway's own default) stays rather
// than a zero that would bring an interstitial at every request for the whole session.
bool FirebaseManager::KnowsNothingOf(const ConfigValue& value) {
    if (value.source != ValueSource::StaticValue) return false;
    const FetchInfo info = RemoteConfig::Get().Info();
    // Both conditions must hold: a failed fetch with a non-zero fetch time returns false, and the
    // value is then copied as usual.
    return info.lastFetchStatus == FetchStatus::Failure && info.fetchTimeMs == 0;
}

void FirebaseManager::FetchDataConfig() {
    // This method is public, so it opens a batch for direct calls; from FetchComplete it runs
    // inside the one already open there.
    PrefsSettings::Batch copies;
    RemoteConfig& config = RemoteConfig::Get();
    const char* interval = DataRemoteFirebase::ADS_TIME_INTERVAL;
    const ConfigValue intervalValue = config.GetValue(interval);
    if (!KnowsNothingOf(intervalValue)) PrefsSettings::SetInt(interval, ToInt32(intervalValue.LongValue(), interval));
    const char* resume = DataRemoteFirebase::ADS_RESUME_CHECK;
    PrefsSettings::SetInt(resume, config.GetValue(resume).BooleanValue() ? 1 : 0);
}

void FirebaseManager::FetchDataRateConfig() {
    const char* rating = DataRemoteFirebase::RATING_POPUP_CHECK;
    PrefsSettings::SetInt(rating, ToInt32(RemoteConfig::Get().GetValue(rating).LongValue(), rating));
}

void FirebaseManager::StartLevelEvent(int level) {
    if (!IsLevelId(level)) return;
    // The literal 0 selects the int overload, so "Start Level" reaches only the log. Level 7 sends
    // "start_level_007".
    LogEvent("start_level_" + GetLevelString(level), "Start Level", 0);
}

void FirebaseManager::WinLevelEvent(int level) {
    if (!IsLevelId(level)) return;
    LogEvent("win_level_" + GetLevelString(level), "Win Level", 0);
}

void FirebaseManager::LogEvent(const std::string& parameter, const std::string& message, int value) {
    Log::Info("-------------" + parameter + "---" + message + "---" + std::to_string(value));
    Analytics::Get().LogEvent(parameter, "event", static_cast<int64_t>(value));
}

void FirebaseManager::LogEvent(const std::string& parameter, const std::string& message,
                               const std::string& value) {
    Analytics::Get().LogEvent(parameter, message, value);
}

// Pads to at least three digits: 7 gives "007", 42 gives "042", and 1000 stays "1000". Callers
// pass the id through IsLevelId first, since a negative index would take the first branch.
std::string FirebaseManager::GetLevelString(int index) {
    if (index <= 9) return "00" + std::to_string(index);
    if (index <= 99) return "0" + std::to_string(index);
    return std::to_string(index);
}
