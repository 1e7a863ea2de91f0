/*
 * Runs particle systems on a stepped clock and compares their counts, playing and living states
 * and particle values with figures worked out by hand. Make() gives the tests a short burst
 * system, which they adjust before the first frame runs. Playing means that the system still
 * emits, whereas alive also covers particles already out and, by default, child systems. The last
 * test builds its own systems from a table and watches the pool's address and capacity over many
 * frames.
 */
#include "platform/ParticleSystem.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
class ParticleSystemTest : public EngineTest {
protected:
    ParticleSystem* Make(const char* name, GameObject* parent = nullptr) {
        GameObject* o = GetScene().CreateObject(name, parent);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->duration = 0.5f;
        ps->startLifetime = 1.0f;
        // Ten particles at time 0; tests that want another emission replace or clear this list.
        ps->bursts = {{0.0f, 10}};
        return ps;
    }
};
} // namespace

TEST_F(ParticleSystemTest, BurstLivesForItsLifetimeThenTheSystemIsDead) {
    ParticleSystem* ps = Make("Puff");
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 10);
    Advance(0.6);
    EXPECT_FALSE(ps->IsPlaying()); // one cycle of 0.5 s, not looping
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(ps->ParticleCount(), 10);
    // About 1.05 s in total, just past the 1 s lifetime of particles born in the first frame.
    Advance(0.45);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, OverLifetimeBlendsAndGravityShapeEachParticle) {
    ParticleSystem* ps = Make("Spark");
    // With no starting speed, gravity alone moves the particle.
    ps->startSpeed = 0.0f;
    ps->gravity = 1.0f;
    ps->startSize = 0.4f;
    ps->endSize = 0.0f;
    ps->startColor = Color(1, 0, 0, 1);
    ps->endColor = Color(0, 0, 1, 0);
    Frames(1);
    Advance(0.5);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.age, 0.5f, 0.02f);
    // Half the lifetime gives half the blend: 0.4 to 0 is 0.2, and red and blue meet at 0.5.
    EXPECT_NEAR(ps->SizeOf(p), 0.2f, 0.01f);
    Color c = ps->ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.25f, 0.1f); // fell from rest
}

TEST_F(ParticleSystemTest, RateLoopingAndStopWithChildren) {
    ParticleSystem* parent = Make("Fountain");
    // The default burst would add ten particles to the count that the rate alone should give.
    parent->bursts.clear();
    parent->rateOverTime = 20.0f;
    parent->looping = true;
    parent->maxParticles = 1000;
    ParticleSystem* child = Make("Drops", &parent->Object());
    child->looping = true;
    Advance(2.0);
    // 20 a second, each living 1 s: about 20 at any time.
    EXPECT_NEAR(parent->ParticleCount(), 20, 2);
    EXPECT_TRUE(parent->IsPlaying());

    // Stop() reaches the child too but leaves living particles to age out, so 1.1 s is enough for
    // the last of them to go.
    parent->Stop();
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_TRUE(parent->IsAlive());
    Advance(1.1);
    EXPECT_FALSE(parent->IsAlive());

    // Starting a child does not start its parent.
    child->Play(false);
    EXPECT_FALSE(parent->IsPlaying());
    Frames(1);
    EXPECT_TRUE(parent->IsAlive()); // alive through its child
    EXPECT_FALSE(parent->IsAlive(false));
    // The second argument also removes the living particles: no frame runs before the check, so
    // nothing could have aged out.
    parent->Stop(true, true);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleSystemTest, PoolNeverGrowsPastItsLimit) {
    ParticleSystem* ps = Make("Flood");
    ps->maxParticles = 5;
    ps->bursts = {{0.0f, 50}};
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, APoolSizedToItsSettingsHoldsEveryParticleWithoutGrowing) {
    // The pool is sized to what the settings can keep alive, not to maxParticles: whatever the system
    // shows, through long frames and many cycles, it never has to grow (an allocation while playing).
    struct Case {
        const char* what;
        float rate;
        FloatRange lifetime;
        std::vector<ParticleBurst> bursts;
        float duration;
        bool looping;
        // Becomes maxParticles, the upper limit for both the count and the pool's capacity.
        int most;
    };
    // In the second case 14 particles come every 0.3 s and live up to 2.4 s, so about eight cycles
    // overlap, some 112 particles. The last case would need 400 * 2 = 800 and is held to 150.
    const std::vector<Case> cases = {
        {"a stream", 14.0f, FloatRange(0.5f, 0.9f), {}, 1.0f, true, 200},
        {"bursts every short cycle outliving it", 0.0f, FloatRange(1.6f, 2.4f), {{0.0f, 9}, {0.05f, 5}}, 0.3f,
         true, 500},
        {"one burst", 0.0f, FloatRange(1.0f), {{0.2f, 40}}, 1.0f, false, 200},
        {"a stream and bursts", 24.0f, FloatRange(0.7f), {{0.0f, 12}}, 0.5f, true, 400},
        {"more than the most", 400.0f, FloatRange(2.0f), {}, 1.0f, true, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set up after it was added and woke, as most effects are.
        auto* ps = GetScene().CreateObject(c.what)->AddComponent<ParticleSystem>();
        ps->rateOverTime = c.rate;
        ps->startLifetime = c.lifetime;
        ps->bursts = c.bursts;
        ps->duration = c.duration;
        ps->looping = c.looping;
        ps->maxParticles = c.most;
        ps->Play();
        Frames(1);
        // The baseline is taken after Play() and one frame, so sizing done by then is allowed.
        // Later growth would move the vector's storage and change this address.
        const Particle* pool = ps->Particles().data();
        const size_t capacity = ps->Particles().capacity();
        int most = 0;
        for (int i = 0; i < 40; ++i) {
            Frames(i % 3 + 1);
            if (i % 4 == 0) { // now and then a long frame
                // A quarter second in one step covers most of a 0.3 s cycle, so a lot is born and
                // dies in a single frame.
                GetClock().Advance(0.25);
                GetEngine().RunFrame();
            }
            most = std::max(most, ps->ParticleCount());
            EXPECT_EQ(ps->Particles().data(), pool);
        }
        EXPECT_EQ(ps->Particles().capacity(), capacity);
        EXPECT_LE(most, c.most);
        // Guards against passing emptily: a system that emits nothing would never grow either.
        EXPECT_GT(most, 0);
        EXPECT_LE(capacity, static_cast<size_t>(c.most));
        GetScene().Destroy(&ps->Object());
        Frames(1);
    }
}
