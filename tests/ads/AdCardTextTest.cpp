// The desktop ad cards' words fit their cards: every label, in every state a card shows, is no wider
// (and, wrapped, no taller) than its own rectangle, which lies inside the card.
#include "ads/ShowAdTest.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/local/LocalAdNetwork.h"
#include "platform/local/LocalAdView.h"
#include "platform/local/MainThreadQueue.h"
#include "support/EngineTest.h"

#include <sstream>
#include <vector>

namespace {

// Half a unit of slack on each side keeps rounding in the layout from counting as a spill.
bool Inside(const UiRect& inner, const UiRect& outer) {
    const float slack = 0.5f;
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.Max().x <= outer.Max().x + slack && inner.Max().y <= outer.Max().y + slack;
}

// Labels shown under root whose words spill out of their rectangle or their rectangle out of the card.
std::string Spills(GameObject& root) {
    std::vector<Text*> texts;
    root.GetComponentsInChildren<Text>(texts);
    std::ostringstream out;
    for (Text* t : texts) {
        // Labels not on show are skipped, so a call judges only the state the card is in at that
        // moment.
        if (!t->Object().ActiveInHierarchy() || t->GetText().empty()) continue;
        RectTransform* rect = t->Rect();
        const Vec2 words = t->PreferredSize();
        const Vec2 room = rect->Size();
        // Height counts only for wrapping labels. Words 200 wide pass in a room of 199.6 but are
        // reported in one of 199.
        if (words.x > room.x + 0.5f || (t->Wrap() && words.y > room.y + 0.5f))
            out << '"' << t->GetText() << "\" needs " << words.x << " x " << words.y << ", has " << room.x
                << " x " << room.y << "; ";
        // Climbs to the nearest ancestor named "Card"; a label without one is checked against its
        // own rectangle only.
        GameObject* card = t->Object().Parent();
        while (card && card->name != "Card")
            card = card->Parent();
        if (card && !Inside(rect->ScreenRect(), card->GetComponent<RectTransform>()->ScreenRect()))
            out << '"' << t->GetText() << "\" lies outside its card; ";
    }
    // Empty when everything fits, so comparing with "" makes a failing check print the offending
    // labels and their sizes.
    return out.str();
}

// The queue and the installed network outlive a single test, so both are reset here. The
// destructor matters most after a failed ASSERT, which leaves the test body early, before its own
// clean-up, while the installed network was a local variable of that body.
class AdCardTextTest : public EngineTest {
protected:
    AdCardTextTest() { MainThreadQueue::Clear(); }
    ~AdCardTextTest() override {
        AdNetwork::Install(nullptr);
        MainThreadQueue::Clear();
    }
};

} // namespace

TEST_F(AdCardTextTest, TheDesktopNetworksCardFitsItsWordsInEveryState) {
    // At a width of 540 these heights give screens of 9:16, 9:19.5 and 9:21.
    for (int height : {960, 1170, 1260}) {
        // Adds the height to any failure message, which would otherwise not tell the passes apart.
        SCOPED_TRACE(height);
        Screen::SetSize(540, height);
        LocalAdSettings settings;
        settings.loadSeconds = 0.1;
        settings.rewardSeconds = 1.0;
        LocalAdNetwork network(settings);
        AdNetwork::Install(&network);
        LocalAdView::EnsureIn(GetScene());
        GameObject* view = GetScene().Find(LocalAdView::NAME);
        ASSERT_NE(view, nullptr);
        network.LoadInterstitial();
        network.LoadRewardedVideo();
        network.LoadBanner(BannerSize{}, BannerPosition::Bottom);
        network.DisplayBanner();
        // Longer than the 0.1 seconds set for loading, so the ads have time to load before they
        // are shown.
        Advance(0.5);

        network.ShowInterstitial();
        Frames(2);
        EXPECT_EQ(Spills(*view), "") << "interstitial";
        network.Close();
        Frames(2);

        network.ShowRewardedVideo();
        Frames(2);
        EXPECT_EQ(Spills(*view), "") << "rewarded, counting down";
        // Passes the 1.0 second reward time; the assertion after it confirms that the card has
        // reached its earned state before the words are measured again.
        Advance(1.5);
        ASSERT_TRUE(network.RewardEarned());
        EXPECT_EQ(Spills(*view), "") << "rewarded, earned";
        network.Close();
        Frames(2);
        GetScene().Destroy(view);
        Frames(1);
        // The network goes out of scope at the end of this pass, so it is uninstalled first; the
        // next pass installs its own.
        AdNetwork::Install(nullptr);
        MainThreadQueue::Clear();
    }
}

// Takes one overlay per screen height through its interstitial, rewarded, received and banner
// states. The interstitial and the rewarded ad are closed before the next state is opened, and a
// frame runs before each measurement.
TEST_F(AdCardTextTest, TheTestOverlaysCardsFitTheirWords) {
    for (int height : {960, 1170, 1260}) {
        SCOPED_TRACE(height);
        Screen::SetSize(540, height);
        ShowAdTest* overlay = ShowAdTest::Create(GetScene());
        Frames(1);
        overlay->ShowAdInter({});
        Frames(1);
        EXPECT_EQ(Spills(overlay->Object()), "") << "interstitial";
        overlay->CloseAdInter();
        overlay->ShowAdReward([](bool) {});
        Frames(1);
        EXPECT_EQ(Spills(overlay->Object()), "") << "rewarded";
        overlay->ReciveReward();
        Frames(1);
        EXPECT_EQ(Spills(overlay->Object()), "") << "rewarded, received";
        overlay->CloseAdReward();
        overlay->AdBannerNegative(true);
        Frames(1);
        EXPECT_EQ(Spills(overlay->Object()), "") << "banner";
        GetScene().Destroy(&overlay->Object());
        Frames(1);
    }
}
