/*
 * Checks what sets the unit variants apart: speakers keep music going while one of them is audible
 * and ignore sleep and channel, summoners add units on a timer, and flyers are held within a band
 * of heights. The last test puts all four in one room and plays it to a win. LoadUnits enters the
 * room at once, so the summon timers count from there. Summoned units go to the back of the
 * registry's list, which leaves the indexes given to U unchanged.
 */
#include "platform/Animator.h"
#include "units/FlyEnemy.h"
#include "units/SpeakerEnemy.h"
#include "units/SummonerEnemy.h"
#include "units/UnitFixture.h"

namespace {
using S = EnemyStateEnum;
constexpr int ENEMY = 0, STUN = 3;

class UnitVariantTest : public UnitFixture {};
} // namespace

TEST_F(UnitVariantTest, SpeakerMusicFadesWhenTheLastAudibleSpeakerFallsSilent) {
    struct Case {
        int speakers;
    };
    // With one speaker the first switch already ends the music. With two, the first must leave it
    // playing and only the second ends it.
    for (Case c : {Case{1}, Case{2}}) {
        std::vector<UnitSpawn> units;
        for (int i = 0; i < c.speakers; ++i)
            units.push_back(Unit(UnitVariant::Speaker, ENEMY, Vec3(i * 2.0f, 0, 14)));
        // The log keeps its lines across both passes, so the second pass compares with the count
        // it started from.
        const int clearsBefore = LogLinesWith("Clear Room");
        LoadUnits(units);
        ASSERT_NE(SpeakerMusic(), nullptr) << c.speakers << " speakers: the music plays from the start";
        EXPECT_EQ(Hostile(), static_cast<size_t>(c.speakers)) << "a speaker counts whatever its state";
        // Silences all speakers but the last; with a single speaker the body does not run. Waiting
        // 0.6 s outlasts the 0.5 s fade, so music that had begun to fade would be gone by the
        // check.
        for (int i = 0; i + 1 < c.speakers; ++i) {
            U(i).OnOffSound();
            Advance(0.6);
            EXPECT_NE(SpeakerMusic(), nullptr) << "another speaker is still audible";
        }
        Enemy& last = U(c.speakers - 1);
        last.OnOffSound();
        EXPECT_EQ(last.CurrentSpeed(), 0.0f);
        EXPECT_FALSE(last.CurrentFace()->ActiveSelf());
        EXPECT_EQ(Hostile(), 0u);
        EXPECT_EQ(LogLinesWith("Clear Room"), clearsBefore + 1);
        // The source still plays while it fades, so it can be found here and its volume read 0.25
        // s later, about halfway through.
        AudioSource* music = SpeakerMusic();
        ASSERT_NE(music, nullptr);
        Advance(0.25);
        EXPECT_GT(music->Volume(), 0.0f);
        EXPECT_LT(music->Volume(), 0.9f) << "fading";
        Advance(0.35);
        EXPECT_EQ(SpeakerMusic(), nullptr) << "gone after 0.5 s";

        last.OnOffSound();
        EXPECT_NE(SpeakerMusic(), nullptr) << "switched on again, the music comes back";
        EXPECT_EQ(Hostile(), 1u);
        // The speaker is on when it dies, so the music has to end because of the death and not
        // because of a switch.
        last.Dead();
        Advance(0.6);
        EXPECT_EQ(SpeakerMusic(), nullptr) << "the last audible speaker died";
        GetScene().Destroy(&_level->Object());
        Frames(2);
    }
}

TEST_F(UnitVariantTest, ASpeakerIgnoresPowerAndChannel) {
    LoadUnits({Unit(UnitVariant::Speaker, ENEMY, Vec3(0, 0, 14))});
    U(0).SleepOrAwake();
    U(0).ChangeRandomState();
    // A state change would be complete within this second, so an unchanged state means that the
    // press was ignored.
    Advance(1.0);
    EXPECT_FALSE(U(0).IsSleep());
    EXPECT_EQ(U(0).CurrentState(), S::Enemy);
}

TEST_F(UnitVariantTest, ASummonerSummonsAfterHalfAnIntervalAndASecondButNotWhileStunned) {
    UnitSpawn hostile = Unit(UnitVariant::Summoner, ENEMY, Vec3(-3, 0, 26));
    hostile.settings = {{"timeBtwSummon", 3}};
    UnitSpawn stunned = Unit(UnitVariant::Summoner, STUN, Vec3(3, 0, 26));
    stunned.settings = {{"timeBtwSummon", 3}};
    LoadUnits({hostile, stunned});
    // Half of 3 s is 1.5 s, so the walk clip still plays at 1.45 s and the summoning clip at 1.6
    // s. The unit is due a second after the start: the list still has 2 units at about 2.5 s and 3
    // at 2.65 s.
    Advance(1.45);
    EXPECT_EQ(AnimState(0), "Summoner_Normal_Walk");
    Advance(0.15);
    EXPECT_EQ(AnimState(0), "Summoner_Summoning") << "the summon starts 1.5 s after the room entry";
    EXPECT_EQ(U(0).CurrentSpeed(), 0.0f);
    Advance(0.9);
    EXPECT_EQ(_registry->ListOfEnemy().size(), 2u);
    Advance(0.15);
    ASSERT_EQ(_registry->ListOfEnemy().size(), 3u) << "the new unit arrives a second later";
    Enemy& summoned = *_registry->ListOfEnemy().back();
    EXPECT_EQ(summoned.RoomId(), 1);
    EXPECT_EQ(summoned.CurrentState(), S::Enemy);
    // The count is the hostile summoner plus the new unit; the stunned summoner is not in it.
    EXPECT_EQ(Hostile(), 2u) << "it counts in the summoner's room";
    EXPECT_GT(U(0).CurrentSpeed(), 0.0f);
    // The timer still holds its starting value, half of the 3 s interval, after more than 2.6 s of
    // play.
    EXPECT_EQ(dynamic_cast<SummonerEnemy&>(U(1)).Timer(), 1.5f) << "a stunned summoner's timer stands";
}

TEST_F(UnitVariantTest, AFlyerIsKeptBetweenTheGroundAndFifteen) {
    // A hostile unit far off keeps the room in play.
    LoadUnits(
        {Unit(UnitVariant::Fly, STUN, Vec3(0, 2, 14)), Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 28))});
    U(1).SetCurrentSpeed(0.0f);
    Enemy& e = U(0);
    Frames(2);
    EXPECT_NEAR(e.Object().Position().y, 2.0f, 0.05f) << "no gravity";
    // Each pair is a height the flyer is put at and the one it has a frame later: 22 comes down to
    // 15, -3 comes up to 0, and 7 is inside the band and stays.
    for (auto [pushed, kept] : {std::pair{22.0f, 15.0f}, std::pair{-3.0f, 0.0f}, std::pair{7.0f, 7.0f}}) {
        e.Object().SetPosition(Vec3(1.0f, pushed, 14.0f));
        Frames(1);
        EXPECT_NEAR(e.Object().Position().y, kept, 0.05f);
        // The limit applies to the height alone, so the sideways position must survive it.
        EXPECT_NEAR(e.Object().Position().x, 1.0f, 0.05f);
    }
}

TEST_F(UnitVariantTest, OneUnitOfEachVariantPlaysItsPart) {
    LoadUnits({Unit(UnitVariant::Ground, ENEMY, Vec3(-3, 0, 12)),
               Unit(UnitVariant::Fly, ENEMY, Vec3(-1, 2, 12)),
               Unit(UnitVariant::Speaker, ENEMY, Vec3(1, 0, 12)),
               Unit(UnitVariant::Summoner, ENEMY, Vec3(3, 0, 12))});
    EXPECT_EQ(Hostile(), 4u);
    EXPECT_EQ(JustStarted("Enemy"), 4) << "entering the room starts each hostile unit with its sound";
    Vec3 ground = U(0).Object().Position();
    Advance(0.5);
    EXPECT_LT(U(0).Object().Position().z, ground.z - 0.2f) << "walking to the player";
    // Three units leave the count in three ways: by sleep, by stun and by having the sound
    // switched off. The stun takes hold only after its transition, hence the wait before counting.
    U(0).SleepOrAwake();
    U(1).ChangeState(S::Stun);
    U(2).OnOffSound();
    Advance(0.7);
    EXPECT_EQ(U(1).CurrentState(), S::Stun);
    EXPECT_EQ(Hostile(), 1u) << "only the summoner counts";
    // No interval is set for this summoner, so the test waits for the fifth unit to appear instead
    // of naming a time.
    ASSERT_TRUE(RunUntil([&] { return _registry->ListOfEnemy().size() == 5u; }, 240));
    EXPECT_EQ(Hostile(), 2u);
    // Both pointers are collected before the first hit, so a change to the list cannot alter which
    // unit is hit second. These two are the last that count, so felling them wins the level.
    for (Enemy* e : std::vector<Enemy*>{&U(3), _registry->ListOfEnemy().back()})
        e->GetAttacked();
    EXPECT_EQ(Hostile(), 0u);
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1);
}
