#include "AdsTest.h"

#include "ads/IronSourceAdsManager.h"
#include "ads/ShowAdTest.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/UtcTime.h"

#include <optional>

class ShowAdTestTest : public AdsTest {
protected:
    ShowAdTestTest() {
        gateway = CreateGateway();
        overlay = ShowAdTest::Create(*GetScene().CreateObject("Overlay"));
    }
    IronSourceAdsManager* gateway = nullptr;
    ShowAdTest* overlay = nullptr;
};

TEST_F(ShowAdTestTest, StartsWithEveryFakeFormatHidden) {
    EXPECT_FALSE(overlay->InterstitialShown());
    EXPECT_FALSE(overlay->RewardShown());
    EXPECT_FALSE(overlay->BannerShown());
}

TEST_F(ShowAdTestTest, RewardAnswersOnceAtCloseWithWhetherItWasReceived) {
    const struct {
        int receives;
        bool answer;
        const char* message;
    } cases[] = {{0, false, "NO Reward"}, {1, true, "Success"}, {3, true, "Success"}};
    for (const auto& c : cases) {
        std::vector<bool> answers;
        overlay->ShowAdReward([&](bool r) { answers.push_back(r); });
        EXPECT_TRUE(overlay->RewardShown());
        EXPECT_EQ(overlay->RewardMessage(), "NO Reward");
        for (int i = 0; i < c.receives; ++i) overlay->ReciveReward();
        EXPECT_TRUE(answers.empty());
        overlay->CloseAdReward();
        overlay->CloseAdReward();
        EXPECT_EQ(answers, std::vector<bool>{c.answer}) << c.receives << " receives";
        EXPECT_EQ(overlay->RewardMessage(), c.message);
        EXPECT_FALSE(overlay->RewardShown());
    }
}

TEST_F(ShowAdTestTest, ClosingTheInterstitialRestartsTheIntervalClockEvenWithoutCallback) {
    for (bool withCallback : {true, false}) {
        PassWallSeconds(100);
        int answered = 0;
        overlay->ShowAdInter(withCallback ? std::function<void()>([&] { ++answered; }) : std::function<void()>());
        EXPECT_TRUE(overlay->InterstitialShown());
        EXPECT_NE(Prefs::GetString(IronSourceAdsManager::TIME_OF_AD_INTER), UtcTime::Format(WallMs()));
        overlay->CloseAdInter();
        EXPECT_FALSE(overlay->InterstitialShown());
        EXPECT_EQ(answered, withCallback ? 1 : 0);
        EXPECT_EQ(Prefs::GetString(IronSourceAdsManager::TIME_OF_AD_INTER), UtcTime::Format(WallMs()));
    }
}

TEST_F(ShowAdTestTest, BannerShowsAndHidesWithItsLogLine) {
    overlay->AdBannerNegative(true);
    EXPECT_TRUE(overlay->BannerShown());
    overlay->AdBannerNegative(false);
    EXPECT_FALSE(overlay->BannerShown());
    EXPECT_EQ(LogLinesWith("===========> Show Banner"), 2);
}
