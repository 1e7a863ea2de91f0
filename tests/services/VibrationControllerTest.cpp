/*
 * Checks which vibration requests get through to the device, with a recorder installed as the
 * vibrator override. A controller built in the test scene supplies the two durations, and the
 * static calls on VibrationController and Vibration are then judged by what the recorder holds.
 * The on/off state is also kept as text under Vibrate_Setting, so a test that wants a given start
 * stores that text before it builds a controller.
 */
#include "services/VibrationController.h"
#include "platform/Prefs.h"
#include "platform/Vibrator.h"
#include "services/Vibration.h"
#include "support/EngineTest.h"

namespace {
// Stands in for the phone's vibrator and writes down what it was asked.
class RecordingVibrator : public Vibrator {
public:
    bool mobile = true;
    std::vector<int64_t> pulses;
    int cancels = 0;

    bool IsOnMobile() const override { return mobile; }
    // Logged as -1 to keep a default pulse apart from the durations used in these tests.
    void VibrateDefault() override { pulses.push_back(-1); }
    void Vibrate(int64_t milliseconds) override { pulses.push_back(milliseconds); }
    // The pattern is flattened and its repeat value added last, so {0, 100, 50, 100} with repeat 2
    // is logged as 0, 100, 50, 100, 2.
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override {
        pulses.insert(pulses.end(), pattern.begin(), pattern.end());
        pulses.push_back(repeat);
    }
    bool HasVibrator() override { return true; }
    void Cancel() override { ++cancels; }
};

class VibrationControllerTest : public EngineTest {
protected:
    VibrationControllerTest() { Vibrator::SetOverride(&_phone); }
    // Clears the raw pointer while _phone still exists; the base destructor, which destroys the
    // scene, runs after _phone is gone.
    ~VibrationControllerTest() override { Vibrator::SetOverride(nullptr); }

    VibrationController* CreateController(int shortMs = 40, int longMs = 400) {
        // Stays open until the return, so both durations are set before the scope ends.
        Scene::BuildScope build(GetScene());
        auto* c = GetScene().CreateObject("VibrationController")->AddComponent<VibrationController>();
        c->shortVibration = shortMs;
        c->longVibration = longMs;
        return c;
    }
    RecordingVibrator& Phone() { return _phone; }

private:
    RecordingVibrator _phone;
};
} // namespace

TEST_F(VibrationControllerTest, FirstLaunchIsOnAndStoredBeforeAnyToggle) {
    CreateController();
    EXPECT_TRUE(VibrationController::VibrateState());
    EXPECT_EQ(Prefs::GetString("Vibrate_Setting"), "True");
}

TEST_F(VibrationControllerTest, TheSwitchPersistsAcrossToggles) {
    // Padded lower-case text counts as off, and the toggles rewrite it: " false " becomes "True",
    // then "False".
    const std::pair<const char*, bool> stored[] = {{"False", false}, {"True", true}, {" false ", false}};
    for (const auto& [text, state] : stored) {
        SCOPED_TRACE(text);
        Prefs::SetString("Vibrate_Setting", text);
        CreateController();
        EXPECT_EQ(VibrationController::VibrateState(), state);
        VibrationController::OnOffVibrate();
        EXPECT_EQ(Prefs::GetString("Vibrate_Setting"), state ? "False" : "True");
        VibrationController::OnOffVibrate();
        EXPECT_EQ(VibrationController::VibrateState(), state);
        EXPECT_EQ(Prefs::GetString("Vibrate_Setting"), state ? "True" : "False");
    }
}

TEST_F(VibrationControllerTest, PulsesReachThePhoneOnlyWhileVibrationIsOn) {
    CreateController(40, 400);
    VibrationController::VibrateShort();
    VibrationController::VibrateLong();
    VibrationController::TurnOffVibrate();
    VibrationController::VibrateShort();
    VibrationController::VibrateLong();
    EXPECT_EQ(Phone().pulses, (std::vector<int64_t>{40, 400}));
}

TEST_F(VibrationControllerTest, AZeroDurationIsStillPassedOn) {
    CreateController(0, 0);
    VibrationController::VibrateShort();
    EXPECT_EQ(Phone().pulses, (std::vector<int64_t>{0}));
}

TEST_F(VibrationControllerTest, OffAPhoneNothingReachesTheVibrator) {
    Phone().mobile = false;
    CreateController();
    VibrationController::VibrateShort();
    Vibration::Vibrate({0, 100, 50, 100}, -1);
    Vibration::Cancel();
    // The recorder itself answers true, so this false shows that its answer is not used off a
    // phone.
    EXPECT_FALSE(Vibration::HasVibrator());
    EXPECT_TRUE(Phone().pulses.empty());
    EXPECT_EQ(Phone().cancels, 0);

    // With no override, Get() must still give a usable object. The last call has no expectation
    // after it; it just has to return.
    Vibrator::SetOverride(nullptr);
    EXPECT_FALSE(Vibrator::Get().IsOnMobile());
    EXPECT_FALSE(Vibration::HasVibrator());
    Vibration::Vibrate(int64_t{40});
}

TEST_F(VibrationControllerTest, PatternsAndCancelPassThroughOnAPhone) {
    Vibration::Vibrate({0, 100, 50, 100}, 2);
    Vibration::Cancel();
    EXPECT_TRUE(Vibration::HasVibrator());
    EXPECT_EQ(Phone().pulses, (std::vector<int64_t>{0, 100, 50, 100, 2}));
    EXPECT_EQ(Phone().cancels, 1);
}
