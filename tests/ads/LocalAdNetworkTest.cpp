/*
 * Runs the desktop ad network in simulated time, first alone and then beneath the real gateway and
 * adapter. A load takes loadSeconds and then fills or fails by fillRate, and events arrive in a
 * later frame than the call that caused them, so tests step time with Advance or Frames before
 * they look. The local network has to be installed before a gateway is created, which the fixture
 * sees to.
 */
#include "AdsTest.h"

#include "ads/IronSourceAdsManager.h"
#include "ads/IronSourceManager.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/UtcTime.h"
#include "platform/local/LocalAdNetwork.h"
#include "platform/local/LocalAdView.h"

#include <optional>

namespace {

LocalAdSettings Settings(double loadSeconds, double fillRate, double rewardSeconds = 5.0) {
    LocalAdSettings s;
    s.loadSeconds = loadSeconds;
    s.fillRate = fillRate;
    s.rewardSeconds = rewardSeconds;
    // A fixed seed keeps the random fills the same from run to run, so the half-rate case cannot
    // fail by chance now and then.
    s.seed = 3;
    return s;
}

} // namespace

class LocalAdNetworkTest : public AdsTest {
protected:
    LocalAdNetworkTest() { AdNetwork::Install(&local); }
    // The scene goes first, while the network its objects use still exists. The base fixture's
    // fake is then put back, because local is destroyed right after this body and must not stay
    // installed.
    ~LocalAdNetworkTest() override {
        GetScene().DestroyAllNow();
        AdNetwork::Install(&network);
    }

    LocalAdNetwork local{Settings(1.0, 1.0)};
};

TEST_F(LocalAdNetworkTest, LoadsTakeTheirTimeAndEventsNeverComeFromInsideTheCall) {
    int ready = 0;
    local.Events().interstitialOnAdReady.Add([&](const AdInfo&) { ++ready; });
    local.LoadInterstitial();
    EXPECT_EQ(ready, 0);
    // 0.9 and then 1.1 seconds in all lie on either side of the one-second load time.
    Advance(0.9);
    EXPECT_FALSE(local.IsInterstitialReady());
    Advance(0.2);
    EXPECT_TRUE(local.IsInterstitialReady());
    EXPECT_EQ(ready, 1);

    int opened = 0;
    local.Events().interstitialOnAdOpened.Add([&](const AdInfo&) { ++opened; });
    local.ShowInterstitial();
    // The state changes within the call, but the opened event waits for the next frame.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(local.Showing(), LocalAdShowing::Interstitial);
    Frames(1);
    EXPECT_EQ(opened, 1);
}

TEST_F(LocalAdNetworkTest, FillRateDecidesHowManyLoadsSucceed) {
    // At a rate of 0.5, 100 loads fill about 50 times with a standard deviation of 5, so 30 to 70
    // leaves four deviations each way. The rates 0 and 1 allow no spread.
    const struct {
        double fillRate;
        int minFilled, maxFilled;
    } cases[] = {{0.0, 0, 0}, {1.0, 100, 100}, {0.5, 30, 70}};
    for (const auto& c : cases) {
        // With no load time, one frame is enough for each load to finish.
        local.Configure(Settings(0.0, c.fillRate));
        int filled = 0, availableEvents = 0;
        int id = local.Events().rewardedVideoOnAdAvailable.Add([&](const AdInfo&) { ++availableEvents; });
        for (int i = 0; i < 100; ++i) {
            local.LoadRewardedVideo();
            Frames(1);
            if (!local.IsRewardedVideoAvailable()) continue;
            ++filled;
            // Showing and closing uses up the ad, so that the next round sees the result of its
            // own load.
            local.ShowRewardedVideo();
            local.Close();
            Frames(1);
        }
        // The handler refers to a counter local to this round, so it has to be removed before the
        // round ends.
        local.Events().rewardedVideoOnAdAvailable.Remove(id);
        EXPECT_GE(filled, c.minFilled) << c.fillRate;
        EXPECT_LE(filled, c.maxFilled) << c.fillRate;
        EXPECT_EQ(availableEvents, filled) << c.fillRate;
    }
}

TEST_F(LocalAdNetworkTest, RewardComesAfterTheCountdownAndNotWhenClosedBefore) {
    local.Configure(Settings(0.0, 1.0, 3.0));
    for (bool waitForReward : {true, false}) {
        int rewarded = 0, closed = 0;
        int a = local.Events().rewardedVideoAdRewarded.Add([&](const AdPlacement&) { ++rewarded; });
        int b = local.Events().rewardedVideoAdClosed.Add([&] { ++closed; });
        local.LoadRewardedVideo();
        Frames(1);
        local.ShowRewardedVideo();
        // Of the three-second countdown, two are left after this. Another 2.1 take the first round
        // past its end, while the second round closes with two seconds still to go.
        Advance(1.0);
        EXPECT_NEAR(local.RewardSecondsLeft(), 2.0, 0.05);
        if (waitForReward) Advance(2.1);
        local.Close();
        // Waiting as long as a whole countdown after the close shows that no late reward arrives.
        Advance(3.0);
        EXPECT_EQ(rewarded, waitForReward ? 1 : 0);
        EXPECT_EQ(closed, 1);
        local.Events().rewardedVideoAdRewarded.Remove(a);
        local.Events().rewardedVideoAdClosed.Remove(b);
    }
}

TEST_F(LocalAdNetworkTest, SettingsComeFromTheDataFolderAndBadEntriesKeepTheDefaults) {
    // The fill rate of 7 and the text in place of a number are each refused with a log line, hence
    // the two lines below. The good entries beside them still count.
    Files::WriteAtomic(DataFolder::File("ad_network.json"),
                       R"({"load_seconds": 0.25, "fill_rate": 7, "reward_seconds": "long", "seed": 11})");
    LocalAdSettings s = LocalAdSettings::Load();
    EXPECT_EQ(s.loadSeconds, 0.25);
    EXPECT_EQ(s.fillRate, LocalAdSettings{}.fillRate);
    EXPECT_EQ(s.rewardSeconds, LocalAdSettings{}.rewardSeconds);
    EXPECT_EQ(s.seed, 11u);
    EXPECT_EQ(LogLinesWith("ad_network.json"), 2);

    // The text breaks off inside a key and does not parse, so the load time is the default again
    // and not the 0.25 read before.
    Files::WriteAtomic(DataFolder::File("ad_network.json"), "{\"load_sec");
    EXPECT_EQ(LocalAdSettings::Load().loadSeconds, LocalAdSettings{}.loadSeconds);
}

// The whole road of an interstitial: policy, adapter, network, the player closing the card.
TEST_F(LocalAdNetworkTest, InterstitialFromRequestToCloseWithItsRevenueAndFunnel) {
    CreateGameController(3);
    IronSourceAdsManager* gateway = CreateGateway();
    // Advance moves game time past the one-second load, and the wall seconds that follow satisfy
    // the interval between interstitials. Both are needed for the request to show an ad.
    Advance(1.5);
    PassWallSeconds(30);
    gateway->ShowInterstitial();
    Frames(2);
    ASSERT_EQ(local.Showing(), LocalAdShowing::Interstitial);
    // These seconds set the close apart from the request, so the stamp checked below can only be
    // the close's.
    PassWallSeconds(5);
    local.Close();
    Frames(2);
    EXPECT_EQ(local.Showing(), LocalAdShowing::None);
    EXPECT_EQ(Prefs::GetString(IronSourceAdsManager::TIME_OF_AD_INTER), UtcTime::Format(WallMs()));

    const std::vector<std::string> funnel = {"af_inters_api_called", "af_rewarded_api_called",
                                             "af_inters_ad_eligible", "af_inters_displayed", "ad_revenue"};
    for (const auto& name : funnel)
        EXPECT_GE(Count(LocalAttribution::FILE_NAME, name), 1) << name;
    EXPECT_EQ(Count(LocalAnalytics::FILE_NAME, "ad_impression"), 2) << "the banner's and the interstitial's";
    EXPECT_TRUE(local.BannerVisible());
    EXPECT_EQ(local.BannerPlace(), BannerPosition::Bottom);
}

// What the autoplay does: find the ad's close button on screen and press it.
TEST_F(LocalAdNetworkTest, TheCardOnScreenClosesWithItsButtonAndTapsReachTheAdapterAsClicks) {
    CreateGameController(3);
    CreateGateway();
    Advance(1.5);
    // Null means that no such button was found, which is how the test knows that the card is off
    // the screen before the show and after the close.
    auto activeButton = [&](const char* name) -> Button* {
        std::vector<Button*> buttons;
        for (GameObject* root : GetScene().Roots())
            root->GetComponentsInChildren<Button>(buttons);
        for (Button* b : buttons)
            if (b->Object().name == name) return b;
        return nullptr;
    };
    EXPECT_EQ(activeButton(LocalAdView::CLOSE_BUTTON), nullptr);
    // This goes straight to the network, past the gateway's policy. The adapter still hears of the
    // clicks and the close, because it listens to the network's events.
    local.ShowInterstitial();
    Frames(2);
    Button* close = activeButton(LocalAdView::CLOSE_BUTTON);
    ASSERT_NE(close, nullptr);
    // Tapping the artwork or the banner must only report a click; the card stays open until its
    // close button is pressed.
    activeButton("Artwork")->Click();
    activeButton("AdBanner")->Click();
    Frames(2);
    EXPECT_EQ(LogLinesWith("===> IronSource: AdInfo InterstitialOnAdClickedEvent adInfo: LocalNetwork"), 1);
    EXPECT_EQ(LogLinesWith("===> IronSource: AdInfo BannerOnAdClickedEvent adInfo: LocalNetwork"), 1);

    close->Click();
    Frames(2);
    EXPECT_EQ(local.Showing(), LocalAdShowing::None);
    EXPECT_EQ(activeButton(LocalAdView::CLOSE_BUTTON), nullptr);
    EXPECT_EQ(LogLinesWith("===> IronSource: InterstitialAdClosedEvent"), 1);
}
