// The desktop stand-ins of the phone SDKs on a device without a network: ads do not fill, remote
// configuration keeps what it had (also across launches), and analytics and attribution events wait in
// the data folder until the network is back, then arrive once each, in order.
#include "AdsTest.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/local/LocalAdNetwork.h"

#include <filesystem>
#include <memory>
#include <sstream>

namespace {

LocalAdSettings QuickAds() {
    LocalAdSettings s;
    s.loadSeconds = 0.5;
    s.fillRate = 1.0;
    return s;
}

void GoOffline() { Network::SetOverride(NetworkReachability::NotReachable); }
void GoOnline() { Network::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork); }

// Every line of a file that parses, and how many do not.
std::vector<nlohmann::json> Lines(const std::string& fileName, int* broken = nullptr) {
    std::vector<nlohmann::json> lines;
    auto text = Files::ReadText(DataFolder::File(fileName));
    std::istringstream in(text ? *text : "");
    std::string line;
    while (std::getline(in, line)) {
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object())
            lines.push_back(parsed);
        else if (broken)
            ++*broken;
    }
    return lines;
}

std::vector<std::string> EventNames(const std::string& fileName) {
    std::vector<std::string> names;
    for (const auto& line : Lines(fileName))
        names.push_back(line.value("name", ""));
    return names;
}

} // namespace

class OfflineServicesTest : public AdsTest {};

TEST_F(OfflineServicesTest, AdsDoNotFillOfflineAndFillAgainOnceOnline) {
    LocalAdNetwork ads(QuickAds());
    std::vector<int> interstitialErrors, bannerErrors;
    int rewardedUnavailable = 0;
    ads.Events().interstitialOnAdLoadFailed.Add([&](const AdError& e) { interstitialErrors.push_back(e.code); });
    ads.Events().bannerOnAdLoadFailed.Add([&](const AdError& e) { bannerErrors.push_back(e.code); });
    ads.Events().rewardedVideoOnAdUnavailable.Add([&] { ++rewardedUnavailable; });

    GoOffline();
    ads.LoadInterstitial();
    ads.LoadRewardedVideo();
    ads.LoadBanner(BannerSize{}, BannerPosition::Bottom);
    ads.DisplayBanner();
    Advance(1.0);
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.BannerVisible());
    EXPECT_EQ(interstitialErrors, std::vector<int>{520});
    EXPECT_EQ(bannerErrors, std::vector<int>{520});
    EXPECT_EQ(rewardedUnavailable, 1);

    GoOnline();
    ads.LoadInterstitial();
    ads.LoadRewardedVideo();
    ads.LoadBanner(BannerSize{}, BannerPosition::Bottom);
    Advance(1.0);
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_TRUE(ads.BannerVisible());

    // An ad that loaded before the network went stays ready, as a phone SDK's cached ad does.
    GoOffline();
    ads.ShowInterstitial();
    Frames(2);
    EXPECT_EQ(ads.Showing(), LocalAdShowing::Interstitial);
}

TEST_F(OfflineServicesTest, EventsWaitWhileOfflineAndArriveOnceInOrderWhenTheNetworkIsBack) {
    analytics.LogEvent("before", "event", int64_t{0});
    GoOffline();
    analytics.LogEvent("offline_1", "event", int64_t{1});
    analytics.LogEvent("offline_2", "event", std::string("two"));
    attribution.SendEvent("af_offline", std::nullopt);
    Advance(3.0);
    EXPECT_EQ(EventNames(LocalAnalytics::FILE_NAME), std::vector<std::string>{"before"});
    EXPECT_TRUE(Lines(LocalAttribution::FILE_NAME).empty());
    EXPECT_EQ(analytics.Outbox().Waiting(), 2u);
    EXPECT_TRUE(Files::Exists(DataFolder::File(LocalAnalytics::QUEUE_FILE_NAME)));
    EXPECT_TRUE(Files::Exists(DataFolder::File(LocalAttribution::QUEUE_FILE_NAME)));

    // No new event is needed: the waiting ones go out within a second of the network's return.
    GoOnline();
    Advance(EventOutbox::RETRY_SECONDS + 0.1);
    EXPECT_EQ(EventNames(LocalAnalytics::FILE_NAME), (std::vector<std::string>{"before", "offline_1", "offline_2"}));
    EXPECT_EQ(EventNames(LocalAttribution::FILE_NAME), std::vector<std::string>{"af_offline"});
    EXPECT_EQ(analytics.Outbox().Waiting(), 0u);
    EXPECT_FALSE(Files::Exists(DataFolder::File(LocalAnalytics::QUEUE_FILE_NAME)));

    analytics.LogEvent("after", "event", int64_t{0});
    Advance(3.0);
    EXPECT_EQ(EventNames(LocalAnalytics::FILE_NAME),
              (std::vector<std::string>{"before", "offline_1", "offline_2", "after"}));
    EXPECT_EQ(Lines(LocalAnalytics::FILE_NAME)[1]["params"], nlohmann::json({{"event", 1}}));
}

TEST_F(OfflineServicesTest, QueuedEventsSurviveARelaunchAndGoOutBeforeTheNextOne) {
    GoOffline();
    {
        LocalAnalytics earlierRun;
        earlierRun.LogEvent("start_level_001", "event", int64_t{0});
        earlierRun.LogEvent("win_level_001", "event", int64_t{0});
    }
    GoOnline();
    LocalAnalytics nextRun;
    EXPECT_EQ(nextRun.Outbox().Waiting(), 2u);
    nextRun.LogEvent("start_level_002", "event", int64_t{0});
    EXPECT_EQ(EventNames(LocalAnalytics::FILE_NAME),
              (std::vector<std::string>{"start_level_001", "win_level_001", "start_level_002"}));
}

// A kill between delivering the queue and clearing it leaves both files holding the same events; a
// kill inside an append leaves half a line. Neither sends an event twice or breaks the next line.
TEST_F(OfflineServicesTest, AKillBetweenDeliveryAndClearingSendsNothingTwice) {
    GoOffline();
    analytics.LogEvent("one", "event", int64_t{1});
    analytics.LogEvent("two", "event", int64_t{2});
    auto queue = nlohmann::json::parse(*Files::ReadText(DataFolder::File(LocalAnalytics::QUEUE_FILE_NAME)));
    ASSERT_EQ(queue.size(), 2u);
    std::string delivered = queue[0].dump() + "\n" + queue[1].dump().substr(0, 20);
    Files::WriteAtomic(DataFolder::File(LocalAnalytics::FILE_NAME), delivered);

    GoOnline();
    LocalAnalytics relaunched;
    EXPECT_EQ(relaunched.Outbox().Flush(), 1);
    int broken = 0;
    auto lines = Lines(LocalAnalytics::FILE_NAME, &broken);
    EXPECT_EQ(broken, 1) << "the torn line stays as it was, on its own";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "one");
    EXPECT_EQ(lines[1]["name"], "two");
    EXPECT_EQ(lines[1]["id"], queue[1]["id"]);
}

// The queue and the log are the only memory of what went out: a queue that names one event many times
// (a hand edit, an old version) and a delivered log grown beyond what one read takes (16 MiB) must
// still send each event once.
TEST_F(OfflineServicesTest, AQueueNamingOneEventOftenOrALogOver16MiBStillSendsEachEventOnce) {
    GoOffline();
    {
        LocalAnalytics earlierRun;
        earlierRun.LogEvent("win_level_003", "event", int64_t{0});
    }
    const std::string queuePath = DataFolder::File(LocalAnalytics::QUEUE_FILE_NAME);
    const auto queued = nlohmann::json::parse(*Files::ReadText(queuePath));
    ASSERT_EQ(queued.size(), 1u);
    const std::string line = queued[0].dump() + "\n";
    struct Case {
        const char* name;
        std::string queue;
        std::string log; // what the service held before the relaunch
        size_t delivered;
    };
    std::string padding;
    while (padding.size() < (size_t(17) << 20))
        padding += R"({"name":"older","id":"x)" + std::to_string(padding.size()) + "\"}\n";
    const Case cases[] = {
        {"the queue names it five times", "[" + std::string(5, ' ') + queued[0].dump() + ",null," + queued[0].dump() +
                                              "," + queued[0].dump() + "," + queued[0].dump() + "," +
                                              queued[0].dump() + "]",
         "", 1},
        {"a kill after delivery, the log over 16 MiB", queued.dump(), padding + line, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files::WriteAtomic(queuePath, c.queue);
        const std::string logPath = DataFolder::File(LocalAnalytics::FILE_NAME);
        Files::Delete(logPath);
        if (!c.log.empty()) Files::WriteAtomic(logPath, c.log);
        GoOnline();
        LocalAnalytics relaunched;
        EXPECT_EQ(relaunched.Outbox().Flush(), static_cast<int>(c.delivered));
        if (c.log.empty()) {
            EXPECT_EQ(Files::ReadText(logPath).value_or(""), line);
        } else {
            EXPECT_EQ(std::filesystem::file_size(logPath), c.log.size()) << "nothing more was appended";
        }
        EXPECT_EQ(relaunched.Outbox().Waiting(), 0u);
    }
}

TEST_F(OfflineServicesTest, ABrokenQueueFileIsKeptAsideAndEventsGoOn) {
    Files::WriteAtomic(DataFolder::File(LocalAnalytics::QUEUE_FILE_NAME), "[{\"name\":\"x\",");
    GoOffline();
    analytics.LogEvent("offline", "event", int64_t{0});
    EXPECT_EQ(analytics.Outbox().Waiting(), 1u);
    EXPECT_TRUE(Files::Exists(DataFolder::File(std::string(LocalAnalytics::QUEUE_FILE_NAME) + ".corrupt")));
    EXPECT_EQ(LogLinesWith("analytics_queue.json is not a JSON list"), 1);
    GoOnline();
    EXPECT_EQ(analytics.Outbox().Flush(), 1);
}

TEST_F(OfflineServicesTest, RemoteConfigKeepsItsLastValuesOfflineAndAcrossLaunches) {
    Files::WriteAtomic(DataFolder::File(LocalRemoteConfig::FILE_NAME), R"({"ads_interval": 40, "resume_ads": true})");
    remoteConfig.Fetch(0.0);
    remoteConfig.Activate();
    Frames(2);
    ASSERT_EQ(remoteConfig.GetValue("ads_interval").LongValue(), 40);

    // The service changes its value, but this device is offline: the fetch fails and 40 stays.
    Files::WriteAtomic(DataFolder::File(LocalRemoteConfig::FILE_NAME), R"({"ads_interval": 90})");
    GoOffline();
    EXPECT_TRUE(remoteConfig.Fetch(0.0).IsFaulted());
    EXPECT_EQ(remoteConfig.Info().lastFetchStatus, FetchStatus::Failure);
    remoteConfig.Activate();
    Frames(2);
    EXPECT_EQ(remoteConfig.GetValue("ads_interval").LongValue(), 40);

    // The next launch, still offline, starts from the values activated last, not from the defaults.
    LocalRemoteConfig nextLaunch;
    nextLaunch.SetDefaults({{"draw_theme", int64_t{1}}});
    EXPECT_TRUE(nextLaunch.Fetch(0.0).IsFaulted());
    ConfigValue interval = nextLaunch.GetValue("ads_interval");
    EXPECT_EQ(interval.source, ValueSource::RemoteValue);
    EXPECT_EQ(interval.LongValue(), 40);
    EXPECT_TRUE(nextLaunch.GetValue("resume_ads").BooleanValue());
    EXPECT_EQ(nextLaunch.GetValue("draw_theme").source, ValueSource::DefaultValue);

    // Back online, a fetch and activation bring the new value, and the launch after keeps it.
    GoOnline();
    EXPECT_FALSE(nextLaunch.Fetch(0.0).IsFaulted());
    nextLaunch.Activate();
    Frames(2);
    EXPECT_EQ(nextLaunch.GetValue("ads_interval").LongValue(), 90);
    EXPECT_EQ(LocalRemoteConfig().GetValue("ads_interval").LongValue(), 90);
}

TEST_F(OfflineServicesTest, ABrokenRemoteConfigCacheServesTheDefaults) {
    for (const char* text : {"", "{\"active\": ", "[1,2]", R"({"active": {"ads_interval": "5"}, "fetched": 3})"}) {
        Files::WriteAtomic(DataFolder::File(LocalRemoteConfig::CACHE_FILE_NAME), text);
        LocalRemoteConfig launch;
        launch.SetDefaults({{"ads_interval", int64_t{30}}});
        const int64_t expected = std::string(text).find("\"ads_interval\": \"5\"") != std::string::npos ? 5 : 30;
        EXPECT_EQ(launch.GetValue("ads_interval").LongValue(), expected) << text;
    }
}
