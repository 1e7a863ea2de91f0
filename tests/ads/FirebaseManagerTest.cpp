/*
 * Checks the Firebase manager by what it leaves behind: analytics records, stored settings and log
 * lines. Remote values reach the settings in two steps, a fetch that may finish on a worker thread
 * and a copy into the stored keys. Tests that depend on start-up therefore run frames until a task
 * or a log line shows that it is done, while the event and copy tests call the manager directly.
 */
#include "AdsTest.h"

#include "ads/FirebaseManager.h"
#include "ads/IronSourceAdsManager.h"
#include "game/PrefsSettings.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/Prefs.h"

#include <chrono>
#include <climits>
#include <thread>

class FirebaseTest : public AdsTest {
protected:
    // The SDK's worker thread answers when the machine lets it: wait for it by the wall clock, with room
    // for a loaded test machine, rather than for a count of frames.
    bool RunUntil(const std::function<bool()>& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the first frame, so one that already holds costs no wait.
        // The short sleep gives the worker time to run between frames.
        while (!condition() && std::chrono::steady_clock::now() < giveUp) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met in the very last turn still counts and a timeout
        // returns false.
        return condition();
    }
    // The log is read only once the worker is done with it.
    bool RemoteReady(FirebaseManager* firebase) {
        return firebase->DependencyCheck().IsCompleted() && LogLinesWith("Remote data loaded and ready") > 0;
    }
};

// The last case shows that three digits are a minimum: 1000 keeps all four.
TEST_F(FirebaseTest, LevelEventsPadTheLevelToThreeDigits) {
    // Ids start at 1; those below send no event at all (see LevelIdBoundsTest).
    const std::pair<int, const char*> cases[] = {{1, "001"},  {7, "007"},  {9, "009"},   {10, "010"},
                                                 {42, "042"}, {99, "099"}, {100, "100"}, {1000, "1000"}};
    std::vector<std::string> expected;
    for (const auto& [level, text] : cases) {
        FirebaseManager::StartLevelEvent(level);
        FirebaseManager::WinLevelEvent(level);
        expected.push_back(std::string("start_level_") + text);
        expected.push_back(std::string("win_level_") + text);
    }
    // Compares the whole list in order, a start and then a win for each level, so an extra or
    // missing record fails too.
    EXPECT_EQ(Names(LocalAnalytics::FILE_NAME), expected);
    for (const auto& record : Records(LocalAnalytics::FILE_NAME))
        EXPECT_EQ(record["params"], nlohmann::ordered_json({{"event", 0}}));
    EXPECT_EQ(LogLinesWith("-------------win_level_042---Win Level---0"), 1);
    EXPECT_EQ(LogLinesWith("-------------start_level_007---Start Level---0"), 1);
}

TEST_F(FirebaseTest, CopyWritesZeroAndFalseForAbsentKeysAndTheRemoteValueOtherwise) {
    FirebaseManager* firebase = CreateFirebase();
    firebase->FetchDataConfig();
    firebase->FetchDataRateConfig();
    EXPECT_EQ(PrefsSettings::GetInt("ads_interval"), 0);
    EXPECT_EQ(PrefsSettings::GetInt("resume_ads"), 0);
    EXPECT_EQ(PrefsSettings::GetInt("rating_popup"), 0);
    // A read of 0 could also come from a missing key; these checks show that the zeros were really
    // written.
    EXPECT_TRUE(Prefs::HasKey("ads_interval") && Prefs::HasKey("resume_ads") &&
                Prefs::HasKey("rating_popup"));

    // Covers a plain number, a boolean that is stored as 1, and 2 to the power of 40, which is too
    // large for the 32-bit setting and is stored as the largest int with a line in the log.
    remoteConfig.SetDefaults(
        {{"ads_interval", int64_t{40}}, {"resume_ads", true}, {"rating_popup", int64_t{1} << 40}});
    firebase->FetchDataConfig();
    firebase->FetchDataRateConfig();
    EXPECT_EQ(PrefsSettings::GetInt("ads_interval"), 40);
    EXPECT_EQ(PrefsSettings::GetInt("resume_ads"), 1);
    EXPECT_EQ(PrefsSettings::GetInt("rating_popup"), INT_MAX);
    EXPECT_EQ(LogLinesWith("\"rating_popup\" 1099511627776 does not fit 32 bits"), 1);
}

TEST_F(FirebaseTest, StartUpFetchesOnAWorkerAndTheNextCopyBringsTheFetchedValues) {
    // Written before the manager is created, so that the fetch at start-up finds these values.
    Files::WriteAtomic(DataFolder::File("remote_config.json"), R"({"ads_interval": 40, "resume_ads": true})");
    FirebaseManager* firebase = CreateFirebase();
    ASSERT_TRUE(RunUntil([&] { return RemoteReady(firebase); }));
    EXPECT_NE(firebase->app, nullptr);
    EXPECT_EQ(analytics.SessionTimeoutSeconds(), 1800.0);
    EXPECT_EQ(LogLinesWith("Retching data..."), 1);
    // The file written above does not hold this key, so its value comes from elsewhere.
    EXPECT_EQ(remoteConfig.GetValue("draw_theme").LongValue(), 1);
    // The fetch result copied what was active before the fetched values were activated.
    EXPECT_EQ(PrefsSettings::GetInt("ads_interval"), 0);

    // This second copy is what brings the fetched 40 into the settings.
    firebase->FetchDataConfig();
    EXPECT_EQ(PrefsSettings::GetInt("ads_interval"), 40);
    EXPECT_EQ(PrefsSettings::GetInt("resume_ads"), 1);
}

// Offline at the first launch there is neither a fetched value nor a cache: the interval must not become 0
// (an interstitial at every request for the whole session). What was stored stays; with nothing stored
// the gateway's 25 s holds.
TEST_F(FirebaseTest, OfflineWithNoCacheTheStoredIntervalStays) {
    // Set before the manager and the gateway exist, so that start-up already runs offline.
    Network::SetOverride(NetworkReachability::NotReachable);
    CreateGameController(3);
    FirebaseManager* firebase = CreateFirebase();
    IronSourceAdsManager* gateway = CreateGateway();
    ASSERT_TRUE(RunUntil([&] { return LogLinesWith("Fetch failed for unknown reason") > 0; }));
    EXPECT_FALSE(Prefs::HasKey("ads_interval"));

    // With an ad ready, only the interval can hold the interstitial back.
    network.interstitialReady = true;
    PassWallSeconds(24);
    gateway->ShowInterstitial();
    EXPECT_EQ(network.interstitialShows, 0) << "too soon for the gateway's own 25 s";
    // Makes 25 seconds in all; the ad shows at exactly the interval, not only after it.
    PassWallSeconds(1);
    gateway->ShowInterstitial();
    EXPECT_EQ(network.interstitialShows, 1);

    // Nothing has been fetched yet, so a copy that wrote 0 for an absent key, as in the copy test
    // above, would wipe out this 40.
    PrefsSettings::SetInt("ads_interval", 40);
    firebase->FetchDataConfig();
    EXPECT_EQ(PrefsSettings::GetInt("ads_interval"), 40) << "a value stored before stays";
}

TEST_F(FirebaseTest, WithoutThreadsTheCheckContinuesOnTheMainThread) {
    // Has to come before the manager is created, since its start-up check uses this setting.
    analytics.SetUseWorkerThread(false);
    FirebaseManager* firebase = CreateFirebase();
    ASSERT_TRUE(RunUntil([&] { return RemoteReady(firebase); }));
    firebase->FetchDataConfig();
    // Read from the stored key, so it is not the gateway's built-in interval, which happens to
    // have the same length.
    EXPECT_EQ(PrefsSettings::GetInt("ads_interval"), 25) << "the shipped content's value";
}

TEST_F(FirebaseTest, FailedFetchesAreLoggedAndStillCopied) {
    // Each row pairs a forced fetch result with the log text expected for it. The throttled text
    // stops inside the date, so the test does not depend on the exact time that follows.
    const struct {
        FetchStatus status;
        FetchFailureReason reason;
        const char* line;
    } cases[] = {
        {FetchStatus::Failure, FetchFailureReason::Throttled, "Fetch throttled until 2026-"},
        {FetchStatus::Failure, FetchFailureReason::Error, "Fetch failed for unknown reason"},
        {FetchStatus::Pending, FetchFailureReason::Invalid, "Latest Fetch call still pending."},
    };
    FirebaseManager* firebase = CreateFirebase();
    Frames(1);
    // Start-up makes a fetch of its own; it has to be over before a failure is set up, or the
    // failure could hit that fetch instead.
    ASSERT_TRUE(RunUntil([&] { return RemoteReady(firebase); }));
    for (const auto& c : cases) {
        // Removed in each round, so that finding the key afterwards proves this round's copy wrote
        // it.
        Prefs::DeleteKey("ads_interval");
        remoteConfig.FailNextFetch(c.status, c.reason);
        SdkTask done = firebase->FetchDataAsync();
        ASSERT_TRUE(RunUntil([&] { return done.IsCompleted(); }));
        EXPECT_EQ(LogLinesWith(c.line), 1) << c.line;
        EXPECT_TRUE(Prefs::HasKey("ads_interval"));
    }
}

TEST_F(FirebaseTest, UnavailableDependenciesLogAndFetchNothing) {
    analytics.SetDependencyStatus(DependencyStatus::UnavailableMissing);
    FirebaseManager* firebase = CreateFirebase();
    // Waits on the check alone, because the line that RemoteReady looks for belongs to a fetch
    // that must not happen here.
    ASSERT_TRUE(RunUntil([&] { return firebase->DependencyCheck().IsCompleted(); }));
    // A few more frames give a wrongly started fetch the chance to show up in the log before its
    // absence is checked.
    Frames(3);
    EXPECT_EQ(LogLinesWith("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
    EXPECT_EQ(LogLinesWith("Retching data..."), 0);
    EXPECT_EQ(firebase->app, nullptr);
}
