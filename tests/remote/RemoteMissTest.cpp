// What a press shows and gives beyond its effect: a dud press (no target, or a button that can do nothing
// to the target) wobbles the button, flashes the beam and tells the dud listeners, and changes nothing in
// play; an accepted press ticks the vibrator; a press that turns a unit flashes it and holds the game still
// for a moment; a skill jolts the view.
#include "RemoteTest.h"

#include "level/ViewShake.h"
#include "platform/Time.h"
#include "platform/Vibrator.h"
#include "remote/RemoteFeedback.h"
#include "services/VibrationController.h"

#include <vector>

namespace {
const Vec3 AHEAD{0.0f, 0.0f, 6.0f};

// Stands in for the phone's motor and keeps the length of each single pulse. It says it is a
// mobile with a vibrator, so code that asks first still sends its pulses. Default and pattern
// vibrations are dropped, so a tick sent that way would not show in pulses.
class RecordingVibrator : public Vibrator {
public:
    std::vector<int64_t> pulses;
    bool IsOnMobile() const override { return true; }
    void VibrateDefault() override {}
    void Vibrate(int64_t milliseconds) override { pulses.push_back(milliseconds); }
    void Vibrate(const std::vector<int64_t>&, int) override {}
    bool HasVibrator() override { return true; }
    void Cancel() override {}
};

// Global, because the dud callback is a plain function with no way to reach the fixture. It
// outlives a test, so the constructor empties it.
std::vector<RemoteButton*> g_duds;
void HeardDud(RemoteButton* button) {
    g_duds.push_back(button);
}
} // namespace

class RemoteMissTest : public RemoteTest {
protected:
    RemoteMissTest() {
        Vibrator::SetOverride(&phone);
        {
            Scene::BuildScope build(GetScene());
            vibration = GetScene().CreateObject("Vibration")->AddComponent<VibrationController>();
            shake = camera->AddComponent<ViewShake>();
        }
        g_duds.clear();
        RemoteController::SubscribeOnDudPress(RemoteController::DudPressCallback(&HeardDud));
        feedback = camera->FindDeep("Remote")->GetComponent<RemoteFeedback>();
    }
    // Undoes what would outlast the test: the subscription, the override that points at the member
    // phone, and a time scale that a test may have left at 0. The callback is built anew here, so
    // unsubscribing relies on matching the function inside it.
    ~RemoteMissTest() override {
        RemoteController::UnsubscribeOnDudPress(RemoteController::DudPressCallback(&HeardDud));
        Vibrator::SetOverride(nullptr);
        Time::SetTimeScale(1.0f);
    }
    void TurnOnSkills() {
        for (SkillButton* skill : remote->ListOfSkillButton())
            skill->SetIsActive(true);
    }

    RecordingVibrator phone;
    VibrationController* vibration = nullptr;
    ViewShake* shake = nullptr;
    RemoteFeedback* feedback = nullptr;
};

TEST_F(RemoteMissTest, EveryDudPressWobblesItsButtonFlashesTheBeamAndIsHeardOnceWhilePlayGoesOnUnchanged) {
    struct Case {
        const char* what;
        const char* button;
        UnitVariant unit;
        int powerPresses;
        bool aimed;
        bool accepted; // the remote still takes it: clip and lock
    };
    // There are two kinds of dud. With no target the press is turned down before the lock, so
    // accepted is false. With a target the remote takes the press and locks, and it is the button
    // that can do nothing.
    const Case cases[] = {
        {"a press with the ray on nothing", "Power", UnitVariant::Ground, 3, false, false},
        {"a skill press with the ray on nothing", "Lightning", UnitVariant::Ground, 3, false, false},
        {"POWER at a speaker", "Power", UnitVariant::Speaker, 3, true, true},
        {"POWER with no presses left", "Power", UnitVariant::Ground, 0, true, true},
        {"a grey skill", "BlackHole", UnitVariant::Ground, 3, true, true},
    };
    // The cases share one remote, so each ends by waiting longer than the half-second lock and by
    // clearing its unit from AHEAD, where the next one spawns.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy* unit = Spawn(AHEAD, c.unit);
        remote->SetPowerButton(c.powerPresses);
        if (c.aimed)
            Aim(AHEAD);
        else
            AimAway();
        g_duds.clear();
        const EnemyStateEnum state = unit->CurrentState();
        const Quat rest = camera->FindDeep(c.button)->LocalRotation();

        Press(c.button);
        ASSERT_EQ(g_duds.size(), 1u);
        EXPECT_EQ(g_duds[0], Button(c.button));
        EXPECT_EQ(feedback->WobblingButton(), &Button(c.button)->Object());
        EXPECT_TRUE(feedback->BeamFlashing());
        // Press has run two frames already; these make five, about 83 ms, so the lock of an
        // accepted press is still on when CanPress is read.
        Frames(3);
        EXPECT_NE(camera->FindDeep(c.button)->LocalRotation(), rest) << "the cap shakes its head";
        EXPECT_EQ(remote->CanPress(), !c.accepted) << "the lock is the press flow's, as without the cue";
        EXPECT_EQ(unit->CurrentState(), state);
        EXPECT_FALSE(unit->IsGetSkilled());
        EXPECT_EQ(Time::TimeScale(), 1.0f) << "a miss holds nothing still";

        Advance(0.6);
        EXPECT_FALSE(feedback->Wobbling());
        EXPECT_EQ(camera->FindDeep(c.button)->LocalRotation(), rest) << "the cap comes back straight";
        EXPECT_FALSE(feedback->BeamFlashing());
        unit->Object().SetActive(false);
    }
}

TEST_F(RemoteMissTest, TheBeamFlashesWhiteAndThickThenShowsItsOwnColourAgain) {
    AimAway();
    const Color miss = remote->BeamColor();
    Press("Change");
    bool sawWhite = false;
    // Reads the colour before stepping, so the first look is at what Press left after its own two
    // frames. One white frame among the twelve is enough.
    for (int frame = 0; frame < 12; ++frame) {
        sawWhite = sawWhite || remote->BeamColor() == Color(1.0f);
        Frames(1);
    }
    EXPECT_TRUE(sawWhite);
    Advance(0.3);
    EXPECT_EQ(remote->BeamColor(), miss);
}

TEST_F(RemoteMissTest, AnAcceptedPressThatTurnsAUnitTicksTheVibratorFlashesItAndHoldsTheGameStillBriefly) {
    Spawn(AHEAD);
    Aim(AHEAD);
    Press("Power");
    EXPECT_TRUE(g_duds.empty()) << "a press that acts is no dud";
    EXPECT_FALSE(feedback->Wobbling());
    EXPECT_EQ(phone.pulses, (std::vector<int64_t>{vibration->tapVibration}));
    EXPECT_TRUE(feedback->HitFlashing() || feedback->HoldingStill());
    // The hold lasts 50 to 80 ms of the player's time, then the game runs at full speed again.
    int stillFrames = 0;
    for (int frame = 0; frame < 10; ++frame) {
        if (Time::TimeScale() < 1.0f) ++stillFrames;
        Frames(1);
    }
    // Press has already used up part of the hold, so the low end gives way by one 60 Hz frame, 17
    // ms. Two still frames give 2000 / 60 = 33 and pass, four give 66 and pass, five give 83 and
    // fail.
    EXPECT_GE(stillFrames * 1000 / 60, 50 - 17);
    EXPECT_LE(stillFrames * 1000 / 60, 80);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(feedback->HitFlashing());
}

TEST_F(RemoteMissTest, AHoldNeverUndoesAFreezeThatCameMeanwhile) {
    Spawn(AHEAD);
    Aim(AHEAD);
    Press("Power");
    ASSERT_TRUE(feedback->HoldingStill());
    // The hold is still running here. The ten frames, about 167 ms, go well past its end, where
    // setting the scale back to 1 would restart the game behind the panel.
    Time::SetTimeScale(0.0f); // a panel freezes the game
    Frames(10);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(RemoteMissTest, VibrationOffMeansNoTickAndEveryAcceptedPressTicksOnce) {
    Enemy* unit = Spawn(AHEAD);
    Aim(AHEAD);
    Press("Increase");
    Advance(0.6);
    Press("Increase");
    EXPECT_EQ(phone.pulses.size(), 2u) << "a press that only grows the unit still ticks";
    VibrationController::TurnOffVibrate();
    Advance(0.6);
    Press("Increase");
    EXPECT_EQ(phone.pulses.size(), 2u) << "the setting rules it";
    AimAway();
    // On again before the last press, so that its silence comes from the missing target and not
    // from the setting.
    VibrationController::TurnOnVibrate();
    Advance(0.6);
    Press("Increase");
    EXPECT_EQ(phone.pulses.size(), 2u) << "a refused press gives no tick";
    (void)unit;
}

TEST_F(RemoteMissTest, ASkillThatTakesAUnitJoltsTheViewWithoutTurningIt) {
    TurnOnSkills();
    Spawn(AHEAD);
    Aim(AHEAD);
    const Quat facing = camera->Rotation();
    Press("Lightning");
    EXPECT_TRUE(shake->Shaking());
    // Keeps the largest offset of eight frames, since a jolt that swings can be close to zero in a
    // single one.
    float moved = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        moved = std::max(moved, glm::length(shake->Offset()));
    }
    EXPECT_GT(moved, 0.002f);
    // Compared exactly: a jolt may move the eye, but a turn would also swing the remote's ray off
    // its target.
    EXPECT_EQ(camera->Rotation(), facing);
    Advance(0.5);
    EXPECT_FALSE(shake->Shaking());
    EXPECT_NEAR(camera->Position().y, EYE_HEIGHT, 1e-5f) << "back at rest";
}
