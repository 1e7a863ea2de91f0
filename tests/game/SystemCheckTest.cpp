#include "services/SystemCheck.h"
#include "platform/Network.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "support/EngineTest.h"

class SystemCheckTest : public EngineTest {
  protected:
    SystemCheckTest() {
        dialog = GetScene().CreateObject("InternetDialog");
        check = GetScene().CreateObject("SystemCheck")->AddComponent<SystemCheck>();
        check->SetInternetDialog(dialog);
    }
    ~SystemCheckTest() override { Network::SetOverride(std::nullopt); }

    // Runs frames of the given length, as a device drawing at that rate would.
    void RunAt(double frameSeconds, int frames) {
        for (int i = 0; i < frames; ++i) {
            GetClock().Advance(frameSeconds);
            GetEngine().RunFrame();
        }
    }

    GameObject* dialog = nullptr;
    SystemCheck* check = nullptr;
};

TEST_F(SystemCheckTest, SetsTheFrameRateAndIsNoPhoneOnADesktop) {
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    EXPECT_EQ(SystemCheck::instance, check);
    EXPECT_FALSE(SystemCheck::IsMobileDevice());
}

TEST_F(SystemCheckTest, TheDialogFollowsTheConnectionFrameByFrame) {
    Network::SetOverride(NetworkReachability::NotReachable);
    Frames(1);
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_FALSE(check->IsConnectInternet());
    Frames(5);
    EXPECT_TRUE(dialog->ActiveSelf());

    Network::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    Frames(1);
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_TRUE(check->IsConnectInternet());

    Network::SetOverride(NetworkReachability::NotReachable);
    Frames(1);
    EXPECT_TRUE(dialog->ActiveSelf());
    Network::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    Frames(1);
    EXPECT_FALSE(dialog->ActiveSelf());
}

TEST_F(SystemCheckTest, TheFrameRateTextAfterAMeasuredSecond) {
    EXPECT_EQ(check->FpsText(), "");
    check->SetShowFPS(true);
    struct Case {
        double frameSeconds;
        const char* text;
    };
    for (Case c : {Case{1.0 / 60, "FPS: 60"}, Case{1.0 / 59, "FPS: 59"}, Case{1.0 / 24, "FPS: 24"}}) {
        // Long enough that the last whole measurement lies inside this rate.
        RunAt(c.frameSeconds, static_cast<int>(2.5 / c.frameSeconds));
        EXPECT_EQ(check->FpsText(), c.text) << "after a second at " << c.frameSeconds;
    }
}

TEST_F(SystemCheckTest, WithoutTheLabelNothingIsMeasured) {
    Advance(2.0);
    EXPECT_EQ(check->FpsText(), "");
}
