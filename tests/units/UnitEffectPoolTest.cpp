/*
 * Checks that unit effects are borrowed from one pool in the scene and used again instead of being
 * made anew. The cases compare object pointers and the pool's Made and Out counts while units
 * switch effects, die or are destroyed. They also run frames to see that a lent effect matches its
 * unit's VFXHolder in position, scale and visibility. Units must be loaded before the pool is
 * asked for, since spawning them creates it.
 */
#include "units/UnitEffectPool.h"
#include "platform/ParticleSystem.h"
#include "units/UnitEffects.h"
#include "units/UnitFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int ENEMY = 0;

class UnitEffectPoolTest : public UnitFixture {
protected:
    UnitEffectPool& Pool() {
        UnitEffectPool* pool = UnitEffectPool::Find(GetScene());
        EXPECT_NE(pool, nullptr) << "spawning units makes the pool";
        return *pool;
    }
    static bool Playing(GameObject* effect) {
        // A null effect, or one with no particle system on it or below it, counts as not playing.
        auto* p = effect ? effect->GetComponentInChildren<ParticleSystem>() : nullptr;
        return p && p->IsPlaying();
    }
    static GameObject* Holder(Enemy& e) { return e.Object().FindChild("VFXHolder"); }
};

// Made after the units, so its frame tick comes after the effects' first follow of the frame.
class ChangeAfterTheFirstFollow : public Component {
public:
    std::function<void()> change;
    void Update() override {
        if (change) change();
        // Cleared after the call, so a change happens in one frame and the frames that follow are
        // at rest.
        change = nullptr;
    }
};
} // namespace

TEST_F(UnitEffectPoolTest, AStateEffectIsTheSameObjectTheSecondTimeAndFollowsItsUnit) {
    LoadUnits(
        {Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 12)), Unit(UnitVariant::Ground, ENEMY, Vec3(4, 0, 12))});
    Enemy& e = U(0);
    const Template sparks = UnitEffects::Get("sparks");
    const Template hearts = UnitEffects::Get("hearts");
    e.ChangeVFXState(sparks);
    GameObject* first = e.CurrentVFX();
    // Switching to hearts gives the sparks back, which is what makes them free to be lent again
    // below.
    e.ChangeVFXState(hearts);
    GameObject* second = e.CurrentVFX();
    EXPECT_FALSE(first->ActiveSelf()) << "given back, it no longer shows";
    // Both kinds exist by now, so any rise in these two numbers means a copy was made needlessly.
    const size_t objects = GetScene().Objects().size();
    const int made = Pool().Made();

    e.ChangeVFXState(sparks);
    EXPECT_EQ(e.CurrentVFX(), first) << "the sparks given back are lent again";
    e.ChangeVFXState(hearts);
    EXPECT_EQ(e.CurrentVFX(), second);
    EXPECT_EQ(GetScene().Objects().size(), objects) << "no new object for a kind already made";
    EXPECT_EQ(Pool().Made(), made);
    // A reused effect must start playing again, not just be shown.
    EXPECT_TRUE(Playing(second));

    e.Object().SetPosition(Vec3(2, 0, 9));
    Frames(1);
    EXPECT_LT(glm::distance(second->Position(), Holder(e)->Position()), 1e-4f) << "it follows its unit";
    EXPECT_LT(glm::distance(second->LossyScale(), Holder(e)->LossyScale()), 1e-4f);

    // Moved by what it stands in, grown, switched off and on: the effect keeps up with each.
    Frames(2);
    // The changes pile up and their order matters: the unit is switched off before it is switched
    // on. Moving the level shifts the unit in the world without touching its own local position,
    // and the effect must notice that too.
    const std::vector<std::function<void()>> changes = {
        [&] { _level->Object().SetPosition(Vec3(3, 0, -1)); },
        [&] { e.Object().SetLocalScale(Vec3(1.5f)); },
        [&] { e.Object().SetActive(false); },
        [&] { e.Object().SetActive(true); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        changes[i]();
        Frames(1);
        EXPECT_EQ(second->ActiveInHierarchy(), e.Object().ActiveInHierarchy()) << "it shows with its unit";
        EXPECT_LT(glm::distance(second->Position(), Holder(e)->Position()), 1e-4f);
        EXPECT_LT(glm::distance(second->LossyScale(), Holder(e)->LossyScale()), 1e-4f);
    }
}

TEST_F(UnitEffectPoolTest, AnEffectCatchesUpWithItsUnitChangedAfterTheFirstFollowOfTheFrame) {
    // The effects follow twice a frame and skip a pass when no followed unit changed: a unit at rest for
    // frames, then moved, grown, switched off or on between the two passes, is caught by the second.
    LoadUnits(
        {Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 12)), Unit(UnitVariant::Ground, ENEMY, Vec3(4, 0, 12))});
    Enemy& e = U(0);
    e.ChangeVFXState(UnitEffects::Get("sparks"));
    GameObject* effect = e.CurrentVFX();
    // A second unit with its own effect, so the check for changes has to watch more than one. The
    // last change below moves this unit while the first stays at rest.
    U(1).ChangeVFXState(UnitEffects::Get("hearts"));
    auto* late = GetScene().CreateObject("Late")->AddComponent<ChangeAfterTheFirstFollow>();
    // Lets everything come to rest, so that the first pass of the next frame finds nothing to do.
    Frames(3);
    const std::vector<std::function<void()>> changes = {
        [&] { e.Object().SetPosition(Vec3(2, 0, 9)); },
        [&] { _level->Object().SetPosition(Vec3(3, 0, -1)); },
        [&] { e.Object().SetLocalScale(Vec3(1.5f)); },
        [&] { Holder(e)->SetLocalPosition(Vec3(0, 0.5f, 0)); },
        [&] { e.Object().SetActive(false); },
        [&] { e.Object().SetActive(true); },
        [&] { U(1).Object().SetPosition(Vec3(-3, 0, 8)); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        late->change = changes[i];
        // Just one frame: first pass, change, second pass. An effect that caught up a frame later
        // would fail here.
        Frames(1);
        EXPECT_EQ(effect->ActiveInHierarchy(), e.Object().ActiveInHierarchy()) << "it shows with its unit";
        EXPECT_LT(glm::distance(effect->Position(), Holder(e)->Position()), 1e-4f);
        EXPECT_LT(glm::distance(effect->LossyScale(), Holder(e)->LossyScale()), 1e-4f);
        // Checked after each change, as moving the level carries this unit along as well.
        EXPECT_LT(glm::distance(U(1).CurrentVFX()->Position(), Holder(U(1))->Position()), 1e-4f);
        Frames(2); // at rest again
    }
}

TEST_F(UnitEffectPoolTest, ADeathPoofComesBackWhenItEndsAndServesTheNextDeath) {
    LoadUnits(
        {Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 12)), Unit(UnitVariant::Ground, ENEMY, Vec3(4, 0, 12))});
    // Both counts are taken after spawning, so what follows is measured against the copies made in
    // advance.
    const int made = Pool().Made();
    const int out = Pool().Out();
    U(0).GetAttacked();
    EXPECT_EQ(Pool().Out(), out + 1);
    EXPECT_EQ(Pool().Made(), made) << "the poof was made when the units were spawned";
    Advance(0.5);
    EXPECT_EQ(Pool().Out(), out + 1) << "still puffing at half a second";
    // Now 1.1 s after the death. The poof must therefore come back somewhere between 0.5 s and 1.1
    // s.
    Advance(0.6);
    EXPECT_EQ(Pool().Out(), out) << "back once its particles are gone";

    // The first poof is back in the pool, so this death raises Out but not Made.
    U(1).GetAttacked();
    EXPECT_EQ(Pool().Made(), made);
    EXPECT_EQ(Pool().Out(), out + 1);
}

TEST_F(UnitEffectPoolTest, AUnitDestroyedWhileItsEffectPlaysLeavesNoEffectBehindAndThePoolOutlivesTheLevel) {
    LoadUnits({Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 12))});
    U(0).ChangeVFXState(UnitEffects::Get("sparks"));
    GameObject* effect = U(0).CurrentVFX();
    ASSERT_TRUE(Playing(effect));
    UnitEffectPool* pool = &Pool();

    // Takes the units down with the level while the sparks are still lent out. The frames after it
    // let the delayed destruction finish.
    GetScene().Destroy(&_level->Object());
    Frames(3);
    ASSERT_EQ(UnitEffectPool::Find(GetScene()), pool) << "the pool is not the level's";
    EXPECT_EQ(pool->Out(), 0) << "the unit's effect came back when the unit went";
    EXPECT_FALSE(effect->ActiveSelf());
    // Back under the pool's own object, the copy is no longer part of the level's tree and does
    // not go with it.
    EXPECT_EQ(effect->Parent(), &pool->Object());

    // Loading again also points U() at the new level's registry; the old units are gone.
    LoadUnits({Unit(UnitVariant::Ground, ENEMY, Vec3(0, 0, 12))});
    U(0).ChangeVFXState(UnitEffects::Get("sparks"));
    EXPECT_EQ(U(0).CurrentVFX(), effect) << "the next level's unit borrows the same copy";
    Frames(2);
    EXPECT_LT(glm::distance(effect->Position(), Holder(U(0))->Position()), 1e-4f);
}
