/*
 * Checks when an ad request is passed on to the ad network and when it is held back. Tests set the
 * fixture network's readiness flags, create the gateway, move the wall clock and read the
 * network's counters. The wait between interstitials runs from a time kept in Prefs, which both
 * launch and an interstitial's close write. Order matters: launch overwrites that time, so clock
 * moves and hand-written values have to follow CreateGateway.
 */
#include "AdsTest.h"

#include "ads/IronSourceAdsManager.h"
#include "ads/ShowAdTest.h"
#include "game/PrefsSettings.h"
#include "platform/Prefs.h"
#include "platform/UtcTime.h"

#include <optional>

namespace {

struct PolicyCase {
    const char* name;
    int level;
    std::optional<int> remoteInterval; // none: remote configuration has no value
    bool withFirebase;
    std::optional<double> lastCloseSecondsAgo; // none: the stored time is unreadable
    bool reachesAdapter;
};

// The limit is inclusive: with an interval of 25, 25.0 seconds pass and 24.5 do not. Levels 1 and
// 2 are refused even with interval 0 and 1000 seconds gone. A missing interval counts as 0 once
// Firebase exists but as 25 without it, so the same nullopt gives different answers in the last
// three rows.
const PolicyCase POLICY_CASES[] = {
    {"IntervalPassed", 3, 25, true, 25.0, true},
    {"WithinInterval", 3, 25, true, 24.5, false},
    {"LevelTwoNeverShows", 2, 0, true, 1000.0, false},
    {"LevelOneNeverShows", 1, 0, true, 1000.0, false},
    {"UnreadableTimeIsTooSoon", 3, 0, true, std::nullopt, false},
    {"IntervalZeroShowsAtOnce", 3, 0, true, 0.0, true},
    {"MissingRemoteIntervalReadsAsZero", 4, std::nullopt, true, 0.0, true},
    {"NoAnalyticsKeepsTwentyFiveSeconds", 3, std::nullopt, false, 24.0, false},
    {"NoAnalyticsAfterTwentyFiveSeconds", 3, std::nullopt, false, 25.0, true},
};

class InterstitialPolicyTest : public AdsTest, public ::testing::WithParamInterface<PolicyCase> {};

} // namespace

TEST_P(InterstitialPolicyTest, DecidesWhetherTheAdapterIsAsked) {
    const PolicyCase& c = GetParam();
    network.interstitialReady = true;
    if (c.remoteInterval) remoteConfig.SetDefaults({{"ads_interval", int64_t{*c.remoteInterval}}});
    CreateGameController(c.level);
    if (c.withFirebase) CreateFirebase();
    IronSourceAdsManager* gateway = CreateGateway();
    // Creating the gateway stamped the current time, so moving the clock now makes that stamp
    // exactly this old. The unreadable text also has to be written after creation, or the launch
    // stamp would replace it.
    if (c.lastCloseSecondsAgo)
        PassWallSeconds(*c.lastCloseSecondsAgo);
    else
        Prefs::SetString(IronSourceAdsManager::TIME_OF_AD_INTER, "22/12/2026 19:07:10");

    int answered = 0;
    gateway->ShowInterstitial([&] { ++answered; });

    // The caller gets one answer whether or not an ad was shown; a refusal that stayed silent
    // would leave it waiting.
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(network.interstitialShows, c.reachesAdapter ? 1 : 0);
    EXPECT_EQ(Count(LocalAttribution::FILE_NAME, "af_inters_ad_eligible"), c.reachesAdapter ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterstitialPolicyTest, ::testing::ValuesIn(POLICY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, InterstitialClockRestartsAtLaunchAndWhenAnInterstitialCloses) {
    network.interstitialReady = true;
    CreateGameController(5);
    IronSourceAdsManager* gateway = CreateGateway();
    EXPECT_EQ(Prefs::GetString(IronSourceAdsManager::TIME_OF_AD_INTER), UtcTime::Format(WallMs()));

    PassWallSeconds(30);
    gateway->ShowInterstitial();
    EXPECT_EQ(network.interstitialShows, 1);
    gateway->ShowInterstitial();
    // Both requests come 30 seconds after launch, past the 25 that apply without Firebase. Had the
    // first one restamped the time, the second would be refused.
    EXPECT_EQ(network.interstitialShows, 2) << "a request alone leaves the clock alone";

    network.Events().interstitialOnAdClosed.Raise(AdInfo{"net", "interstitial", "i"});
    EXPECT_EQ(Prefs::GetString(IronSourceAdsManager::TIME_OF_AD_INTER), UtcTime::Format(WallMs()));
    // Ten seconds after the close is under 25, although 40 have passed since launch, so the count
    // stays at 2 only if the close restarted the wait.
    PassWallSeconds(10);
    gateway->ShowInterstitial();
    EXPECT_EQ(network.interstitialShows, 2);
}

// The wall clock set back a year mid-session (by hand, or by a bad network time) must not stop
// interstitials for the session: the wait counts again from the moment the clock is seen to go back.
TEST_F(AdsTest, AClockSetBackAYearRestartsTheWaitInsteadOfStoppingInterstitials) {
    network.interstitialReady = true;
    CreateGameController(5);
    IronSourceAdsManager* gateway = CreateGateway();
    // The launch stamp now lies a year in the future, so the elapsed time is negative.
    PassWallSeconds(-365.0 * 24 * 3600);
    gateway->ShowInterstitial();
    EXPECT_EQ(network.interstitialShows, 0) << "the wait starts again";
    // Counted from the refused request above, 24.5 seconds are still too few; the further 0.5
    // makes exactly 25.
    PassWallSeconds(24.5);
    gateway->ShowInterstitial();
    EXPECT_EQ(network.interstitialShows, 0);
    PassWallSeconds(0.5);
    gateway->ShowInterstitial();
    EXPECT_EQ(network.interstitialShows, 1);
}

TEST_F(AdsTest, ResumeInterstitialFollowsFirstRunAndResumeSetting) {
    CreateGameController(1);
    network.interstitialReady = true;
    // Counts are running totals. Setting 1 adds a show at each focus, while 0 or an absent key
    // adds none. Setting 2 adds one the first time (2 to 3) and none when it returns after the 0.
    // The level is 1 throughout, so the level rule for ordinary interstitials does not hold these
    // back.
    struct Step {
        std::optional<int> resumeAds; // none: key absent
        int showsAfterFocus;
    };
    // First run: the gateway was never launched before, so no resume ad whatever the setting.
    CreateGateway();
    Frames(2);
    PrefsSettings::SetInt("resume_ads", 1);
    GetEngine().SendApplicationFocus(true);
    EXPECT_EQ(network.interstitialShows, 0);
    // Only the scene is torn down here; what the first run stored remains, which makes the next
    // gateway a second launch.
    GetScene().DestroyAllNow();

    // Second run.
    CreateGameController(1);
    CreateGateway();
    Frames(2);
    const Step steps[] = {{std::nullopt, 0}, {1, 1}, {1, 2}, {2, 3}, {0, 3}, {2, 3}, {1, 4}};
    for (const Step& s : steps) {
        if (s.resumeAds)
            PrefsSettings::SetInt("resume_ads", *s.resumeAds);
        else
            Prefs::DeleteKey("resume_ads");
        GetEngine().SendApplicationFocus(true);
        // Losing focus ends the step so that the next gain is a real return, and the count read
        // afterwards also shows that the loss itself brings no ad.
        GetEngine().SendApplicationFocus(false);
        EXPECT_EQ(network.interstitialShows, s.showsAfterFocus)
            << "resume_ads " << (s.resumeAds ? std::to_string(*s.resumeAds) : "absent");
    }
}

TEST_F(AdsTest, CompletedLevelAttributionForTheFirstTenLevels) {
    IronSourceAdsManager* gateway = CreateGateway();
    // 1 and 10 are the edges of the logged range; 0 and 11 lie just outside it and must leave no
    // record.
    for (int level : {0, 1, 10, 11})
        gateway->LogAFEvent(level);

    auto records = Records(LocalAttribution::FILE_NAME);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["name"], "af_completed_level_1");
    EXPECT_EQ(records[0]["values"], nlohmann::ordered_json({{"completed_level", "1"}}));
    EXPECT_EQ(records[1]["name"], "af_completed_level_10");
    EXPECT_EQ(records[1]["values"], nlohmann::ordered_json({{"completed_level", "10"}}));
}

TEST_F(AdsTest, BannerIsAskedForBeforeTheFirstFrame) {
    CreateGateway();
    // Creation alone asks for nothing; the load and the display both happen during the first frame
    // that is run.
    EXPECT_EQ(network.bannerLoads, 0);
    Frames(1);
    EXPECT_EQ(network.bannerLoads, 1);
    EXPECT_EQ(network.bannerDisplays, 1);
}

TEST_F(AdsTest, TestOverlayTakesEveryFormatWhileSwitchedOn) {
    CreateGameController(3);
    IronSourceAdsManager::SetShowAdTest(true);
    IronSourceAdsManager* gateway = CreateGateway();
    Frames(1);
    PassWallSeconds(30);
    // With both formats ready and the wait over, the zero network counts below show that the
    // overlay took the requests, not that the network had nothing to offer.
    network.interstitialReady = network.rewardedAvailable = true;

    int interAnswers = 0;
    gateway->ShowInterstitial([&] { ++interAnswers; });
    std::optional<bool> reward;
    gateway->ShowReward([&](bool r) { reward = r; });

    auto* overlay = GetScene().FindObjectOfType<ShowAdTest>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->BannerShown());
    EXPECT_TRUE(overlay->InterstitialShown());
    EXPECT_TRUE(overlay->RewardShown());
    EXPECT_EQ(interAnswers, 0) << "the overlay answers when its interstitial closes";
    EXPECT_EQ(network.interstitialShows + network.rewardedShows + network.bannerLoads, 0);

    overlay->CloseAdInter();
    overlay->CloseAdReward();
    EXPECT_EQ(interAnswers, 1);
    // The optional tells a "no reward" answer from no answer at all: closing the overlay's
    // rewarded ad must report false, not leave the value empty.
    EXPECT_EQ(reward, false);
}
