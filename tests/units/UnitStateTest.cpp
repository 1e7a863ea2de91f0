/*
 * Checks how a unit passes from one state to another and which state a channel press picks.
 * ChangeState spins the unit, then blends its colour, and enters the new state between 0.6 s and
 * 0.67 s later. Until then CurrentState gives the old state and further requests are dropped, so
 * the cases advance time before they read or press again. The draw cases sample the random choice
 * directly through EnemyTestAccess, without changing the unit.
 */
#include "game/GameController.h"
#include "platform/Animator.h"
#include "units/UnitFixture.h"

#include <map>

namespace {
using S = EnemyStateEnum;
constexpr int NEUTRAL = 4;

class UnitStateTest : public UnitFixture {};
} // namespace

TEST_F(UnitStateTest, AChangeSpinsThenBlendsThenEntersAndDropsWhatComesMeanwhile) {
    LoadUnits({Unit(UnitVariant::Ground, 0, Vec3(0, 0, 12))});
    Enemy& e = U(0);
    const Color enemyColor = StateColor(0, S::Enemy);
    ASSERT_TRUE(Near(BodyColor(0), enemyColor));

    // The spin, the stop and the busy flag are read before any frame runs, so they must be set
    // inside the call.
    e.ChangeState(S::Neutral);
    EXPECT_EQ(AnimState(0), "Blob_Spin_Transition");
    EXPECT_EQ(e.CurrentSpeed(), 0.0f);
    EXPECT_FALSE(e.DoneTransition());
    e.ChangeState(S::Ally); // dropped, not queued

    // The steps add up to 0.40, 0.50, 0.60 and 0.67 s. They fall on both sides of the blend's
    // start and of the entry into the new state.
    Advance(0.40);
    EXPECT_EQ(e.CurrentState(), S::Enemy);
    EXPECT_TRUE(Near(BodyColor(0), enemyColor)) << "no blend before 0.425 s";
    Advance(0.10);
    EXPECT_FALSE(Near(BodyColor(0), enemyColor)) << "the blend runs from 0.425 s";
    EXPECT_EQ(e.CurrentState(), S::Enemy);
    Advance(0.10);
    EXPECT_EQ(e.CurrentState(), S::Enemy) << "still changing at 0.6 s";
    Advance(0.07);
    EXPECT_EQ(e.CurrentState(), S::Neutral);
    EXPECT_TRUE(e.DoneTransition());
    // Speed, face, effect, animation, sound and tag all switch on entry, not when the change is
    // asked for.
    EXPECT_FLOAT_EQ(e.CurrentSpeed(), e.FindEnemyState(S::Neutral).speed);
    EXPECT_EQ(e.CurrentFace(), e.FindEnemyState(S::Neutral).faceGO);
    EXPECT_TRUE(e.CurrentFace()->ActiveSelf());
    EXPECT_NE(e.CurrentVFX(), nullptr);
    EXPECT_EQ(AnimState(0), "Blob_Neutral");
    EXPECT_EQ(Playing("Neutral"), 1);
    EXPECT_EQ(e.Object().Tag(), "Not_Enemy");

    // The blend stopped with the change: part of the way there, not all of it.
    const Color neutral = StateColor(0, S::Neutral);
    Color stopped = BodyColor(0);
    EXPECT_FALSE(Near(stopped, neutral, 0.005f));
    // The colour has covered over 70% of the way to the new one, but the check above demands that
    // it has not arrived.
    EXPECT_LT(glm::length(stopped - neutral), glm::length(enemyColor - neutral) * 0.3f);
    Advance(0.5);
    // Compared exactly, since a blend that is still running would shift the colour at least a
    // little.
    EXPECT_EQ(BodyColor(0), stopped);
}

// The bodies of a look share one material (so they are drawn in one call); a colour change tints one
// body and copies no material.
TEST_F(UnitStateTest, AColourChangeTintsOneBodyAndTheLookKeepsOneMaterial) {
    LoadUnits({Unit(UnitVariant::Ground, 0, Vec3(0, 0, 12)), Unit(UnitVariant::Ground, 0, Vec3(2, 0, 12))});
    U(0).ChangeState(S::Stun);
    Advance(1.0);
    ASSERT_EQ(U(0).CurrentState(), S::Stun);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(U(i).Body()->HasOwnMaterial()) << i;
    EXPECT_EQ(U(0).Body()->SharedMaterial(), U(1).Body()->SharedMaterial());
    // The same measure as for a single unit: less than 30% of the way is left after the change.
    EXPECT_LT(glm::length(BodyColor(0) - StateColor(0, S::Stun)),
              glm::length(StateColor(0, S::Enemy) - StateColor(0, S::Stun)) * 0.3f);
    // The neighbour shares the material, so a colour written to the material itself would show up
    // here.
    EXPECT_TRUE(Near(BodyColor(1), StateColor(1, S::Enemy)));
}

TEST_F(UnitStateTest, AnAsleepUnitDropsChangesAndAChannelPressStillSounds) {
    UnitSpawn asleep = Unit(UnitVariant::Ground, 0, Vec3(0, 0, 12));
    asleep.asleep = true;
    LoadUnits({asleep, Unit(UnitVariant::Ground, 3, Vec3(2, 0, 12))});
    EXPECT_EQ(Hostile(), 0u) << "a unit authored asleep is not counted";
    EXPECT_EQ(U(0).CurrentFace()->name, "Face_sleep");
    EXPECT_TRUE(Near(BodyColor(0), StateColor(0, S::Enemy))) << "asleep, in its state's colour";
    // The press sounds although the sleeping unit drops the change it asks for.
    U(0).ChangeRandomState();
    EXPECT_EQ(JustStarted("SwitchState"), 1);
    // Longer than a full change, so one that had been accepted would be visible by now.
    Advance(1.0);
    EXPECT_EQ(U(0).CurrentState(), S::Enemy);
}

TEST_F(UnitStateTest, TheChannelDrawsKeepTheirProportions) {
    // The room is not entered, as the draws are called directly and the unit stays in Enemy
    // throughout.
    LoadUnits({Unit(UnitVariant::Ground, 0, Vec3(0, 0, 12))}, 1, false);
    Enemy& e = U(0);
    struct Case {
        const char* name;
        EnemyStateEnum (*draw)(Enemy&);
        std::map<S, float> expected;
    };
    // Each row adds up to 1. From Enemy the draw leaves Enemy out and favours Ally: 0.375 + 0.125
    // + 0.25 + 0.25.
    const Case cases[] = {
        {"normal level from Enemy",
         EnemyTestAccess::RandomState,
         {{S::Enemy, 0.0f}, {S::Ally, 0.375f}, {S::Angry, 0.125f}, {S::Stun, 0.25f}, {S::Neutral, 0.25f}}},
        {"arena, any state but Ally",
         EnemyTestAccess::RandomStateNotAlly,
         {{S::Enemy, 0.25f}, {S::Ally, 0.0f}, {S::Angry, 0.25f}, {S::Stun, 0.25f}, {S::Neutral, 0.25f}}},
    };
    // With 20000 draws a share of 0.375 strays by about 0.0034 as a standard deviation, so the
    // tolerance of 0.02 is nearly six of them and chance failures are very rare.
    const int draws = 20000;
    for (const Case& c : cases) {
        std::map<S, int> counts;
        for (int i = 0; i < draws; ++i)
            ++counts[c.draw(e)];
        for (const auto& [state, share] : c.expected) {
            float got = static_cast<float>(counts[state]) / draws;
            // A state with no share must not come up even once, so it gets an exact check.
            if (share == 0.0f)
                EXPECT_EQ(counts[state], 0) << c.name;
            else
                EXPECT_NEAR(got, share, 0.02f) << c.name << " state " << static_cast<int>(state);
        }
    }
}

TEST_F(UnitStateTest, OnLevelTwoTheChannelSwitchesBetweenAllyAndEnemy) {
    UserSO user;
    SkillSO skills;
    ShopSO shop;
    {
        Scene::BuildScope build(GetScene());
        GetScene()
            .CreateObject("GameController")
            ->AddComponent<GameController>()
            ->SetDataAssets(&user, &skills, &shop);
    }
    Frames(3);
    // Set on the same user object the controller was given. Level 2 is what replaces the random
    // draw with a fixed switch.
    user.SetCurrentLevelId(2);
    LoadUnits({Unit(UnitVariant::Ground, 0, Vec3(0, 0, 14)),
               Unit(UnitVariant::Ground, NEUTRAL - 1, Vec3(3, 0, 14))});
    // From Enemy the presses alternate Ally, Enemy, Ally. The second unit starts in state 3, which
    // is Stun, and its first press gives Ally.
    const std::vector<std::pair<int, std::vector<S>>> presses = {{0, {S::Ally, S::Enemy, S::Ally}},
                                                                 {1, {S::Ally}}};
    for (const auto& [unit, sequence] : presses)
        for (S expected : sequence) {
            U(unit).ChangeRandomState();
            // Long enough for the change to finish; a press made sooner would be dropped and the
            // sequence would slip.
            Advance(0.7);
            EXPECT_EQ(U(unit).CurrentState(), expected) << "unit " << unit;
        }
}
