/*
 * Sends pointer presses through the real remote and checks what comes of them: target, clip, lock,
 * power count, and the look of beam and skin. A test spawns a unit, turns the camera and runs a
 * frame so that the remote picks its target, then presses a button's collider. A press can be
 * refused outright, leaving no trace, or accepted, which counts, plays the clip and locks even
 * when the button cannot change the unit. The lock lasts half a second, so tests that press again
 * first wait it out, unless the refusal is what they check.
 */
#include "RemoteTest.h"

#include "game/UnitLayer.h"
#include "platform/MeshRenderer.h"
#include "platform/WorldText.h"
#include "remote/RemoteSkins.h"
#include "units/SpeakerEnemy.h"

namespace {
const Vec3 AHEAD{0.0f, 0.0f, 6.0f};

// One way to spoil a press that would otherwise be accepted. arrange is a plain function pointer,
// so its lambdas capture nothing and get the fixture as an argument, cast to PressRefusedTest
// where they need its helpers.
struct RefusedCase {
    const char* name;
    void (*arrange)(RemoteTest& test, RemoteController& remote);
};
} // namespace

// The using lines make protected helpers public, because the lambdas in the case list are not
// members of the fixture.
class PressRefusedTest : public RemoteTest, public ::testing::WithParamInterface<RefusedCase> {
public:
    using RemoteTest::Aim;
    using RemoteTest::AimAway;
    using RemoteTest::GetScene;
};

// A refused tap plays no clip, takes no lock and reaches no button.
TEST_P(PressRefusedTest, ATapThatTheRemoteRefusesDoesNothingAtAll) {
    Enemy* unit = Spawn(AHEAD);
    Aim(AHEAD);
    int* presses = CountPresses("Increase");
    GetParam().arrange(*this, *remote);
    const Vec3 scale = unit->Object().LocalScale();

    Press("Increase");
    // Together with the two frames of Press this is about 0.43 s, still inside the half-second
    // lock, so a press that had been accepted would show in CanPress.
    Advance(0.4);

    EXPECT_EQ(*presses, 0);
    EXPECT_EQ(unit->Object().LocalScale(), scale);
    EXPECT_EQ(AnimatorState(), "remote_idle");
    EXPECT_TRUE(remote->CanPress());
}

INSTANTIATE_TEST_SUITE_P(
    Remote, PressRefusedTest,
    ::testing::Values(
        RefusedCase{"Disabled", [](RemoteTest&, RemoteController& remote) { remote.SetIsEnable(false); }},
        RefusedCase{"NoTarget", [](RemoteTest& test,
                                   RemoteController&) { static_cast<PressRefusedTest&>(test).AimAway(); }},
        RefusedCase{"ColliderWithoutUnit",
                    [](RemoteTest& test, RemoteController&) {
                        auto& t = static_cast<PressRefusedTest&>(test);
                        GameObject* post = t.GetScene().CreateObject("Post");
                        // On the units' layer the aiming ray can hit the post, yet it carries no
                        // Enemy. It spans x -1 to 1 and y -1 to 2 at z = 3, halfway to the unit,
                        // and the second Aim lets a frame find it.
                        post->SetLayer(UnitLayer::MONTER_LAYER);
                        post->SetLocalPosition(Vec3(0.0f, 0.5f, 3.0f));
                        post->AddComponent<BoxCollider>(Vec3(2.0f, 3.0f, 0.2f));
                        t.Aim(AHEAD);
                    }}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(RemoteTest, APressLocksTheRemoteForHalfASecondThenItIsIdleAgain) {
    Spawn(AHEAD);
    Aim(AHEAD);
    int* presses = CountPresses("Change");

    Press("Change");
    EXPECT_EQ(*presses, 1);
    EXPECT_EQ(AnimatorState(), "remote_press_change");
    EXPECT_FALSE(remote->CanPress());

    Advance(0.3);
    Press("Change");
    EXPECT_EQ(*presses, 1) << "a tap within the lock is refused";

    // About 0.57 s after the first press but only 0.23 s after the refused one, so this also shows
    // that a refused tap does not start the lock again.
    Advance(0.2);
    EXPECT_TRUE(remote->CanPress());
    EXPECT_EQ(AnimatorState(), "remote_idle");
    Press("Change");
    EXPECT_EQ(*presses, 2);
}

// The remote aims in the frame's update and a tap comes before it: the target of the last aim must not
// reach a unit that was freed since.
TEST_F(RemoteTest, APressAfterTheAimedUnitWasFreedReachesNothing) {
    Enemy* unit = Spawn(AHEAD);
    Aim(AHEAD);
    ASSERT_EQ(remote->TargetEnemy(), unit);
    int* presses = CountPresses("Change");
    GetScene().Destroy(&unit->Object());
    Frames(1);
    EXPECT_EQ(remote->TargetEnemy(), nullptr);
    Press("Change");
    EXPECT_EQ(*presses, 0);
}

TEST_F(RemoteTest, APowerPressAtASpeakerOrWithNoPressesLeftOnlyPlaysTheClipAndLocks) {
    Enemy* speaker = Spawn(AHEAD, UnitVariant::Speaker);
    ASSERT_NE(speaker->Object().GetComponent<SpeakerEnemy>(), nullptr);
    Aim(AHEAD);
    int* presses = CountPresses("Power");
    auto* power = Button<PowerButton>("Power");
    auto* label = power->Object().GetComponentInChildren<WorldText>();

    Press("Power");
    EXPECT_EQ(*presses, 1);
    EXPECT_EQ(AnimatorState(), "remote_press_power");
    EXPECT_FALSE(remote->CanPress());
    EXPECT_EQ(power->NumPressLeft(), 3);
    EXPECT_EQ(label->GetText(), "3/3");
    EXPECT_FALSE(speaker->IsSleep());

    Advance(0.6);
    speaker->Object().SetActive(false);
    Enemy* unit = Spawn(AHEAD + Vec3(0.0f, 0.0f, 1.0f));
    Aim(unit->Object().Position());
    ASSERT_EQ(remote->TargetEnemy(), unit);
    // Sets the presses left and the total together, hence 0/0 and not 0/3.
    remote->SetPowerButton(0);
    EXPECT_EQ(label->GetText(), "0/0");
    Press("Power");
    EXPECT_EQ(AnimatorState(), "remote_press_power");
    EXPECT_FALSE(remote->CanPress());
    EXPECT_FALSE(unit->IsSleep());
    EXPECT_EQ(label->GetText(), "0/0");
}

TEST_F(RemoteTest, ThePowerCountAndColourFollowEveryPressToTheLast) {
    Enemy* unit = Spawn(AHEAD);
    Aim(AHEAD);
    remote->SetPowerButton(2);
    auto* power = Button<PowerButton>("Power");
    auto* label = power->Object().GetComponentInChildren<WorldText>();
    const Color white(1.0f), grey(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(label->GetText(), "2/2");
    EXPECT_EQ(power->GetMaterial()->color, white);

    Press("Power");
    EXPECT_TRUE(unit->IsSleep());
    EXPECT_EQ(label->GetText(), "1/2");
    EXPECT_EQ(power->GetMaterial()->color, white);

    Advance(0.6);
    Press("Power");
    EXPECT_FALSE(unit->IsSleep()) << "the last press still wakes the unit";
    EXPECT_EQ(label->GetText(), "0/2");
    EXPECT_EQ(power->GetMaterial()->color, grey);

    // Power switches between asleep and awake. Were this third press to act, the unit would fall
    // asleep again, and the count would drop below zero.
    Advance(0.6);
    Press("Power");
    EXPECT_FALSE(unit->IsSleep());
    EXPECT_EQ(label->GetText(), "0/2");
}

TEST_F(RemoteTest, WithTheRemoteOffTheBeamStillShowsHitAndMissAndFollowsTheTarget) {
    Enemy* unit = Spawn(AHEAD);
    // Switching the remote off stops presses but not aiming, so target and beam colour go on
    // changing.
    remote->SetIsEnable(false);
    Aim(AHEAD);
    EXPECT_EQ(remote->BeamColor(), Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(remote->TargetEnemy(), unit);

    AimAway();
    EXPECT_EQ(remote->BeamColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(remote->TargetEnemy(), nullptr);
}

TEST_F(RemoteTest, TheBeamKeepsTheLengthOfTheRayAtTheFirstFrame) {
    GameObject* ray = camera->FindDeep("Ray");
    EXPECT_FLOAT_EQ(ray->LocalScale().z, RemoteBuilder::BEAM_LENGTH);
    // Lengthens the query alone; the drawn beam keeps its scale. The unit at 50 lies within the
    // new 80.
    remote->SetRayCastLength(80.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(ray->LocalScale().z, RemoteBuilder::BEAM_LENGTH);

    Enemy* far = Spawn(Vec3(0.0f, 0.0f, 50.0f));
    Aim(far->Object().Position());
    EXPECT_EQ(remote->TargetEnemy(), far) << "the query runs the new length";
}

TEST_F(RemoteTest, TheRemoteWearsTheChosenSkinOnBodyAndButtons) {
    // Id 3 is remote_mint in the fixture's shop, which ends at 4, so 42 is unknown. No frame runs
    // before the checks: the skin has to change within the call.
    GameController::ChangeSkin(3);
    auto* body = camera->FindDeep("Shell")->GetComponent<MeshRenderer>();
    std::shared_ptr<Texture> mint = RemoteSkins::TextureFor("remote_mint");
    ASSERT_NE(mint, nullptr);
    EXPECT_EQ(body->MaterialInstance().mainTexture, mint);
    EXPECT_EQ(Button<PowerButton>("Power")->GetMaterial()->mainTexture, mint);
    EXPECT_EQ(Button<SkillButton>("GiftBox")->GetMaterial()->mainTexture, mint);

    GameController::ChangeSkin(42);
    EXPECT_EQ(body->MaterialInstance().mainTexture, mint) << "an unknown skin leaves the look as it was";
    EXPECT_EQ(LogLinesWith("no skin 42"), 1);
}
