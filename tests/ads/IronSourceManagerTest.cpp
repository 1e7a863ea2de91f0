/*
 * Raises SDK events by hand and checks what the adapter answers, reloads and logs. CreateGateway
 * also brings up the adapter, which starts the SDK and asks for the first interstitial and
 * rewarded video, so load counts in these tests begin at one and not at zero. Events go in through
 * network.Events(), and the effects come out as callbacks, counters on the fake network and
 * records in the analytics and attribution files.
 */
#include "AdsTest.h"

#include "BuildSettings.h"
#include "ads/IronSourceAdsManager.h"
#include "ads/IronSourceManager.h"
#include "platform/Prefs.h"
#include "platform/UtcTime.h"

#include <optional>

namespace {

const AdError NO_FILL{509, "No fill"};
const AdInfo INFO{"net", "interstitial", "inst"};

} // namespace

TEST_F(AdsTest, AdapterInitialisesTheSdkAndLoadsBothFormats) {
    CreateGateway();
    EXPECT_EQ(network.appKey, IronSourceManager::appKey);
    // No frame has run yet, so both first loads come from the creation itself.
    EXPECT_EQ(network.interstitialLoadTimes.size(), 1u);
    EXPECT_EQ(network.rewardedLoads, 1);
    EXPECT_EQ(LogLinesWith("======> Load ad Inter"), 1);
    EXPECT_EQ(attribution.Host(), ZW_ATTRIBUTION_HOST);
}

TEST_F(AdsTest, FailedInterstitialLoadsBackOffAndAReadyOrCloseResetsIt) {
    CreateGateway();
    Frames(1);
    auto& loads = network.interstitialLoadTimes;
    // After each failure, the reload comes this many seconds later.
    auto failAndMeasure = [&]() -> double {
        const size_t before = loads.size();
        const double failedAt = Time::Now();
        network.Events().interstitialOnAdLoadFailed.Raise(NO_FILL);
        // At 60 frames a second this allows 70 seconds, a little more than the longest delay of
        // 64.
        for (int frame = 0; frame < 70 * 60 && loads.size() == before; ++frame)
            Frames(1);
        // No reload in that time gives -1, which is near none of the expected delays and so fails
        // the check.
        return loads.size() > before ? loads.back() - failedAt : -1.0;
    };
    // Each failure in a row doubles the delay from 2 seconds up to a cap of 64, so the seventh
    // waits no longer than the sixth.
    for (double expected : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0})
        EXPECT_NEAR(failAndMeasure(), expected, 0.05);

    // A ready ad starts the delays over at 2. The 4 that follows shows that doubling goes on from
    // there, and the close then has to turn what would be 8 back into 2.
    network.Events().interstitialOnAdReady.Raise(INFO);
    EXPECT_NEAR(failAndMeasure(), 2.0, 0.05);
    EXPECT_NEAR(failAndMeasure(), 4.0, 0.05);
    network.Events().interstitialOnAdClosed.Raise(INFO);
    EXPECT_NEAR(failAndMeasure(), 2.0, 0.05);
}

TEST_F(AdsTest, DisplayMilestonesAtFiveTenAndFifteenOpenedInterstitials) {
    CreateGateway();
    for (int i = 0; i < 16; ++i)
        network.Events().interstitialOnAdOpened.Raise(INFO);

    std::vector<std::string> expected;
    // The sixteenth opening goes one past the last milestone and must add only the plain event.
    // The n % 5 test matches 5, 10 and 15 because the loop ends at 16; it says nothing about 20.
    for (int n = 1; n <= 16; ++n) {
        expected.push_back("af_inters_displayed");
        if (n % 5 == 0) expected.push_back("af_inters_displayed_" + std::to_string(n) + "_times");
    }
    EXPECT_EQ(Names(LocalAttribution::FILE_NAME), expected);
    EXPECT_EQ(Adapter()->InterstitialDisplayCount(), 16);
}

TEST_F(AdsTest, InterstitialNotReadyStillAnswersAndAsksForALoad) {
    CreateGateway();
    int answered = 0;
    Adapter()->ShowInterstitial([&] { ++answered; });
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(network.interstitialShows, 0);
    // One load came with the gateway and one with this request.
    EXPECT_EQ(network.interstitialLoadTimes.size(), 2u);
    EXPECT_EQ(LogLinesWith("====> Ironsource Interstitial Ads not ready"), 1);
    // Eligibility is logged on the request, even though no ad could be shown.
    EXPECT_EQ(Count(LocalAttribution::FILE_NAME, "af_inters_ad_eligible"), 1);
}

TEST_F(AdsTest, RewardCallbackIsSettledOnceAndOnlyForTheLatestRequest) {
    CreateGateway();
    network.rewardedAvailable = true;
    std::vector<std::pair<int, bool>> answers;
    Adapter()->ShowReward([&](bool r) { answers.push_back({1, r}); });
    Adapter()->ShowReward([&](bool r) { answers.push_back({2, r}); });
    network.Events().rewardedVideoAdRewarded.Raise(AdPlacement{});
    network.Events().rewardedVideoAdRewarded.Raise(AdPlacement{});
    network.Events().rewardedVideoAdShowFailed.Raise(NO_FILL);
    // The second request replaces the first callback, which is never called. The first reward
    // settles the second callback with true, and the repeated reward and the failed show then find
    // nothing left to settle.
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{2, true}}));
    EXPECT_EQ(network.rewardedShows, 2);
}

TEST_F(AdsTest, RewardedVideoClosedWithoutRewardAnswersNothingAndReloads) {
    CreateGateway();
    network.rewardedAvailable = true;
    std::optional<bool> answer;
    Adapter()->ShowReward([&](bool r) { answer = r; });
    const int loadsBefore = network.rewardedLoads;
    network.Events().rewardedVideoAdClosed.Raise();
    // An early close leaves the request unanswered rather than answered with false, so a caller
    // cannot count on being called back.
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(network.rewardedLoads, loadsBefore + 1);
}

TEST_F(AdsTest, NoRewardedVideoAnswersFalseAtOnce) {
    CreateGateway();
    std::optional<bool> answer;
    Adapter()->ShowReward([&](bool r) { answer = r; });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(LogLinesWith("===> IronSource: Ads Rewarded not ready"), 1);
    EXPECT_EQ(network.rewardedLoads, 2);
    EXPECT_EQ(Count(LocalAttribution::FILE_NAME, "af_rewarded_ad_eligible"), 1);
}

TEST_F(AdsTest, ImpressionGoesToAnalyticsAndAttributionWithItsRevenue) {
    CreateGateway();
    // Only this impression carries revenue. The banner one below has none and must reach neither
    // file, hence the single record in each.
    network.Events().impressionDataReady.Raise(
        ImpressionData{"net", "inst-name", "inst-id", "interstitial", 0.0125});
    network.Events().impressionDataReady.Raise(
        ImpressionData{"net", "inst-name", "inst-id", "banner", std::nullopt});

    auto events = Records(LocalAnalytics::FILE_NAME);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "ad_impression");
    const nlohmann::ordered_json params = events[0]["params"];
    // ordered_json compares members in their order, so the order of the parameters is checked as
    // well.
    EXPECT_EQ(params, nlohmann::ordered_json({{"ad_platform", "ironSource"},
                                              {"ad_source", "net"},
                                              {"ad_unit_name", "inst-name"},
                                              {"ad_format", "interstitial"},
                                              {"currency", "USD"},
                                              {"value", 0.0125}}));

    auto revenue = Records(LocalAttribution::FILE_NAME);
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["type"], "ad_revenue");
    EXPECT_EQ(revenue[0]["network"], "net");
    EXPECT_EQ(revenue[0]["mediation"], "ironsource");
    EXPECT_EQ(revenue[0]["revenue"], 0.0125);
    EXPECT_EQ(revenue[0]["currency"], "USD");
    // Attribution names the ad unit by the instance id, while the analytics event uses the
    // instance name.
    EXPECT_EQ(revenue[0]["extra"], nlohmann::ordered_json({{"ad_unit", "inst-id"}}));
    EXPECT_EQ(LogLinesWith("====> Impression Data Value double 0.0125"), 1);
    EXPECT_EQ(LogLinesWith("====> Af AdRevenue: net - double - 0.0125"), 1);
}

TEST_F(AdsTest, FailedBannerLoadRetriesAtOnce) {
    CreateGateway();
    Frames(1);
    network.Events().bannerOnAdLoadFailed.Raise(NO_FILL);
    // The second load comes with the failure itself, with no frame in between, unlike the delayed
    // reload of an interstitial.
    EXPECT_EQ(network.bannerLoads, 2);
}
