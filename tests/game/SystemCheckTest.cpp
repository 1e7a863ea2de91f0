/*
 * Drives a SystemCheck component through engine frames and checks what it shows: the offline
 * dialog and the frame rate label. The fixture uses a bare object as the dialog, so the connection
 * test looks only at its active flag. Tests change an input, either the overridden network state
 * or the clock, and run frames before they look, because the component reacts during a frame. The
 * network override, the label queue and SystemCheck::instance are static, so they are shared
 * between tests.
 */
#include "services/SystemCheck.h"
#include "platform/Network.h"
#include "platform/OverlayLabel.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "services/SystemCheckDialog.h"
#include "support/EngineTest.h"

class SystemCheckTest : public EngineTest {
protected:
    SystemCheckTest() {
        // The label queue is static and only emptied by a frame of an engine that has drawn a label.
        OverlayLabel::Clear();
        dialog = GetScene().CreateObject("InternetDialog");
        check = GetScene().CreateObject("SystemCheck")->AddComponent<SystemCheck>();
        check->SetInternetDialog(dialog);
    }
    // The override is static and outlives the fixture, so it is taken off here; otherwise a later
    // test would start with this test's connection.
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
    // Each rate runs for 2.5 seconds, about 60 frames at 1/24. A one-second window begun under the
    // previous rate ends early in that time, and a full window at the new rate still fits.
    for (Case c : {Case{1.0 / 60, "FPS: 60"}, Case{1.0 / 59, "FPS: 59"}, Case{1.0 / 24, "FPS: 24"}}) {
        // Long enough that the last whole measurement lies inside this rate.
        RunAt(c.frameSeconds, static_cast<int>(2.5 / c.frameSeconds));
        EXPECT_EQ(check->FpsText(), c.text) << "after a second at " << c.frameSeconds;
    }
}

TEST_F(SystemCheckTest, WithoutTheLabelNothingIsMeasuredOrDrawn) {
    Advance(2.0);
    EXPECT_EQ(check->FpsText(), "");
    EXPECT_EQ(OverlayLabel::Count(), 0);
    check->SetShowFPS(true);
    // Just over a second, so that one whole measurement completes after the label is switched on.
    Advance(1.1);
    ASSERT_EQ(OverlayLabel::Count(), 1);
    EXPECT_EQ(OverlayLabel::TextAt(0), "FPS: 60");
}

TEST_F(SystemCheckTest, TheBuiltDialogSaysOfflineAndOffersSettingsWhereThereAreSome) {
    GameObject* built = SystemCheckDialog::Build(GetScene());
    check->SetInternetDialog(built);
    EXPECT_FALSE(built->ActiveSelf());
    Network::SetOverride(NetworkReachability::NotReachable);
    Frames(1);
    EXPECT_TRUE(built->ActiveInHierarchy());
    EXPECT_EQ(built->FindDeep("Title")->GetComponent<Text>()->GetText(), "No Internet");
    // Both sides are booleans: the button must exist where the platform can open settings and be
    // absent where it cannot.
    EXPECT_EQ(built->FindDeep(SystemCheckDialog::SETTINGS_BUTTON) != nullptr, Network::CanOpenSettings());
}
