/*
 * Presses the remote's skill buttons and follows the aimed unit until it is out of play, checking
 * the timing, the spending of uses and the removal of effects. A button must be active and the
 * remote aimed at a unit before a press can work. Effects are looked up in the scene by name once
 * enough time has passed for the skill to finish. The other tests cover which buttons a survival
 * unlock or a level start switches on.
 */
#include "RemoteTest.h"

#include "platform/AnimationClip.h"
#include "platform/Random.h"
#include "remote/GiftBoxBehavior.h"
#include "remote/GiftBoxButton.h"

namespace {
const Vec3 AHEAD{0.0f, 0.0f, 6.0f};

// Both bounds are inclusive. Equal bounds of 0 mean the unit must go in the very frame that
// handles the press.
struct SkillCase {
    const char* button;
    const char* effect;
    double earliest; // seconds after the press at which the unit may first be gone
    double latest;
};

// Three frame ends and the hole's 1.5 s; three frame ends, the frost and the block; the box's event.
const SkillCase SKILLS[] = {
    {"Lightning", "LightningEffect", 0.0, 0.0},
    {"BlackHole", "BlackHoleEffect", 1.5, 1.6},
    {"IceFreeze", "IcePiecesEffect", 1.2, 1.3},
    {"GiftBox", "GiftBoxEffect", 0.55, 0.62},
};
} // namespace

// Both TEST_P bodies on this fixture run once for each row of SKILLS.
class SkillTimingTest : public RemoteTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillTimingTest, TheSkillTakesTheUnitOutOfPlayOnTime) {
    Enemy* unit = Spawn(AHEAD);
    Aim(AHEAD);
    GameController::UnlockNewSkill(Button<SkillButton>(GetParam().button)->Id());
    ASSERT_TRUE(Button<SkillButton>(GetParam().button)->IsActive());

    const Vec3 pixel = Camera::Main()->WorldToScreenPoint(camera->FindDeep(GetParam().button)->Position());
    // The pointer is driven by hand so that each frame after the press can be counted.
    InputInjector::PointerDown(pixel.x, pixel.y);
    double elapsed = -FRAME; // the press lands in the next frame's input
    // The 3 s cap ends the loop when a skill never takes the unit; the checks below then fail
    // instead of the test hanging.
    while (unit->Object().ActiveSelf() && elapsed < 3.0) {
        Frames(1);
        elapsed += FRAME;
        // True only after the first frame, when elapsed is 0, so the pointer is released once and
        // the tap is one frame long.
        if (elapsed < FRAME) InputInjector::PointerUp(pixel.x, pixel.y);
    }
    EXPECT_TRUE(unit->IsGetSkilled());
    EXPECT_FALSE(unit->Object().ActiveSelf());
    // The small margin absorbs the rounding from adding up frame times.
    EXPECT_GE(elapsed, GetParam().earliest - 1e-6);
    EXPECT_LE(elapsed, GetParam().latest + 1e-6);
    Advance(1.5);
    EXPECT_EQ(GetScene().Find(GetParam().effect), nullptr) << "the effect is cleared away";
}

INSTANTIATE_TEST_SUITE_P(Remote, SkillTimingTest, ::testing::ValuesIn(SKILLS),
                         [](const ::testing::TestParamInfo<SkillCase>& info) {
                             return std::string(info.param.button);
                         });

TEST_F(RemoteTest, InTheArenaEachUnlockGivesOneUseAndATakenUnitTakesNoSecondSkill) {
    controller->SetAuthoredGameMode(GameMode::Survival);
    remote->InitSurvivalMode();
    for (SkillButton* button : remote->ListOfSkillButton())
        EXPECT_FALSE(button->IsActive());

    // A fixed seed makes the two random picks the same on each run.
    Random::Seed(7);
    GameController::UnlockRandomSkillSurvival();
    GameController::UnlockRandomSkillSurvival();
    std::vector<SkillButton*> on;
    for (SkillButton* button : remote->ListOfSkillButton())
        if (button->IsActive()) on.push_back(button);
    // Stops the test here if the picks were not two different buttons, since on[0] and on[1] are
    // used below. Their order is that of the button list, not of the unlocks.
    ASSERT_EQ(on.size(), 2u);

    Enemy* first = Spawn(AHEAD);
    Aim(AHEAD);
    Press(on[0]->Object().name);
    EXPECT_TRUE(first->IsGetSkilled());
    EXPECT_FALSE(on[0]->IsActive()) << "one use spends the button";

    Advance(0.5);
    // Which skill came first depends on the picks. Lightning has already removed the unit by now,
    // while the black hole needs 1.5 s, so the second press is tried only on a unit still in play.
    if (first->Object().ActiveSelf()) {
        Press(on[1]->Object().name);
        EXPECT_TRUE(on[1]->IsActive()) << "a unit already taken takes no second skill";
    }

    // Longer than the slowest skill's 1.6 s, so the first unit is out of the way before the second
    // is aimed at.
    Advance(2.0);
    Enemy* second = Spawn(AHEAD + Vec3(1.5f, 0.0f, 0.0f));
    Aim(second->Object().Position());
    Press(on[0]->Object().name);
    EXPECT_FALSE(second->IsGetSkilled()) << "the spent button does nothing";
    Advance(0.5);
    Press(on[1]->Object().name);
    EXPECT_TRUE(second->IsGetSkilled());
    EXPECT_FALSE(on[1]->IsActive());
}

TEST_F(RemoteTest, ARandomUnlockWithEveryButtonOnChangesNothing) {
    for (SkillButton* button : remote->ListOfSkillButton())
        button->SetIsActive(true);
    // No button is left to pick, so the call must come back without switching one off.
    GameController::UnlockRandomSkillSurvival();
    for (SkillButton* button : remote->ListOfSkillButton())
        EXPECT_TRUE(button->IsActive());
}

TEST_F(RemoteTest, ALevelStartSwitchesOnTheUnlockedSkillsAndNeverSwitchesOneOff) {
    // Only skill 1 is unlocked, while button 3 is switched on without an unlock. The level start
    // must add 1, leave 3 on and keep 0 and 2 off.
    skills.ListOfSkill[1].isUnlock = true;
    remote->ListOfSkillButton()[3]->SetIsActive(true); // as a survival unlock leaves it
    remote->InitOfLevel();
    const bool expected[] = {false, true, false, true};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(remote->ListOfSkillButton()[i]->IsActive(), expected[i]) << i;
    EXPECT_EQ(remote->ListOfSkillButton()[1]->GetMaterial()->color, Color(1.0f));
    EXPECT_EQ(remote->ListOfSkillButton()[0]->GetMaterial()->color, Color(0.5f, 0.5f, 0.5f, 1.0f));
    // A locked skill's icon and collar lose their colour too; an unlocked one keeps them.
    ASSERT_FALSE(remote->ListOfSkillButton()[0]->DimmedParts().empty());
    // Each entry pairs a part with its lit colour. Equal red, green and blue mean that the part is
    // grey.
    for (const auto& [part, lit] : remote->ListOfSkillButton()[0]->DimmedParts()) {
        EXPECT_FLOAT_EQ(part->color.r, part->color.g);
        EXPECT_FLOAT_EQ(part->color.g, part->color.b);
    }
    for (const auto& [part, lit] : remote->ListOfSkillButton()[1]->DimmedParts()) EXPECT_EQ(part->color, lit);
}

TEST_F(RemoteTest, AGiftBoxWhoseClipEndsWithoutItsEventLeavesTheUnitInPlay) {
    Enemy* unit = Spawn(AHEAD);
    Aim(AHEAD);
    auto* gift = Button<GiftBoxButton>("GiftBox");
    // This box's clip lasts 0.4 s and is given no event, so nothing tells the behaviour to take
    // the unit. The box must still remove itself, well within the 1 s below.
    gift->SetGiftBox(Template("SilentBox", [](GameObject& root) {
        auto clip = std::make_shared<AnimationClip>("silent", 0.4f, false);
        root.AddComponent<Animator>()->AddState("silent", clip);
        root.AddComponent<GiftBoxBehavior>();
    }));
    gift->SetIsActive(true);
    Press("GiftBox");
    Advance(1.0);
    EXPECT_TRUE(unit->Object().ActiveSelf());
    EXPECT_EQ(GetScene().Find("SilentBox"), nullptr);
}

// A level that goes while a skill is still at work takes its unit with it; the skill's stages and tweens
// let go of the unit and clear their effects.
TEST_P(SkillTimingTest, AUnitDestroyedMidSkillLeavesNoEffectBehind) {
    Enemy* unit = Spawn(AHEAD);
    Aim(AHEAD);
    Button<SkillButton>(GetParam().button)->SetIsActive(true);
    Press(GetParam().button);
    // Lightning has already taken the unit by now; the other three skills are still at work, the
    // earliest being due at 0.55 s.
    Advance(0.3);
    // unit dangles once the object is destroyed, so it is not used again.
    GetScene().Destroy(&unit->Object());
    // Long enough for the slowest skill to have run its full course, counted from the press.
    Advance(2.5);
    for (const char* effect : {"BlackHoleEffect", "GiftBoxEffect", "FrostbiteEffect", "IceBlockEffect"})
        EXPECT_EQ(GetScene().Find(effect), nullptr) << effect;
}
