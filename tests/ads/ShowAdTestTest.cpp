/*
 * Drives the fake ad overlay as a player would and checks what each of its three formats shows,
 * answers and logs. The fixture creates the gateway before the overlay; the tests then open an ad
 * by a direct call and press its buttons, found by object name. Closing an interstitial is checked
 * through the time string left in Prefs, compared with the test's own wall clock.
 */
#include "AdsTest.h"

#include "ads/IronSourceAdsManager.h"
#include "ads/ShowAdTest.h"
#include "platform/Button.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/UtcTime.h"

#include <optional>

class ShowAdTestTest : public AdsTest {
protected:
    ShowAdTestTest() {
        gateway = CreateGateway();
        overlay = ShowAdTest::Create(GetScene());
    }
    // The active button of that name, as a player would find it on screen.
    Button* Find(const char* name) {
        std::vector<Button*> buttons;
        overlay->Object().GetComponentsInChildren<Button>(buttons);
        for (Button* b : buttons)
            if (b->Object().name == name) return b;
        return nullptr;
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
    // One overlay serves all three cases, so the third also proves that a new show puts back "NO
    // Reward" after the "Success" left by the second.
    for (const auto& c : cases) {
        std::vector<bool> answers;
        overlay->ShowAdReward([&](bool r) { answers.push_back(r); });
        EXPECT_TRUE(overlay->RewardShown());
        EXPECT_EQ(overlay->RewardMessage(), "NO Reward");
        for (int i = 0; i < c.receives; ++i)
            Find(ShowAdTest::RECEIVE_BUTTON)->Click();
        EXPECT_TRUE(answers.empty());
        Find(ShowAdTest::CLOSE_BUTTON)->Click();
        // A second close after the button's own. The list must still hold a single answer, so a
        // repeated close may not call the callback again.
        overlay->CloseAdReward();
        EXPECT_EQ(answers, std::vector<bool>{c.answer}) << c.receives << " receives";
        EXPECT_EQ(overlay->RewardMessage(), c.message);
        EXPECT_FALSE(overlay->RewardShown());
    }
}

TEST_F(ShowAdTestTest, ClosingTheInterstitialRestartsTheIntervalClockEvenWithoutCallback) {
    for (bool withCallback : {true, false}) {
        // Without this step the second pass would find the time stored by the first equal to the
        // present, and the check before the close would fail.
        PassWallSeconds(100);
        int answered = 0;
        overlay->ShowAdInter(withCallback ? std::function<void()>([&] { ++answered; })
                                          : std::function<void()>());
        EXPECT_TRUE(overlay->InterstitialShown());
        EXPECT_NE(Prefs::GetString(IronSourceAdsManager::TIME_OF_AD_INTER), UtcTime::Format(WallMs()));
        Find(ShowAdTest::CLOSE_BUTTON)->Click();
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
    // Showing and hiding write the same text, hence two lines.
    EXPECT_EQ(LogLinesWith("===========> Show Banner"), 2);
}
