/*
 * Checks the easing curves by direct calls and the tweens by running engine time over them. The
 * TweenTest cases give a tween a getter and a setter over local variables, step time with Advance
 * or Frames, then read those variables, the recorded callbacks or the count of active tweens. The
 * callables capture the locals by reference, so what the test reads is what the tween last wrote.
 */
#include "platform/Tween.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

class TweenTest : public EngineTest {};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop casts plain integers back to Ease, so it relies on the enumerators running without
    // gaps from Linear to InOutBounce; a curve declared outside that range is not visited.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f);
        // Samples just inside both ends catch a curve that is right at exactly 0 and 1 but jumps
        // right beside them. The wider tolerance leaves room for steep curves.
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Ease, KnownMidpoints) {
    struct Case { Ease ease; float t; float expected; };
    // The values come from the usual formulas: InQuad is 0.5 * 0.5 = 0.25, and OutQuad mirrors it
    // as 1 - 0.25 = 0.75. InBack dips below zero first: 0.25 * (2.70158 * 0.5 - 1.70158) =
    // -0.0876975. OutBounce first touches 1 at t = 1 / 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f);
}

TEST_F(TweenTest, ReachesItsEndOnTimeAndCallsStartThenComplete) {
    float value = 2.0f;
    std::vector<std::string> calls;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f)
        .OnStart([&] { calls.push_back("start"); })
        .OnComplete([&] { calls.push_back("complete"); });
    Advance(0.25);
    EXPECT_FLOAT_EQ(value, 2.0f);
    // This is half of the 0.5 s run after the delay, so 2 + 8 * 0.5 = 6. The value moves 16 per
    // second, so the tolerance of 0.3 allows for about 0.019 s of frame rounding.
    Advance(0.25);
    EXPECT_NEAR(value, 6.0f, 0.3f);
    // The total is now 0.76 s, just past the 0.25 s delay plus 0.5 s run, so the end value must be
    // exact.
    Advance(0.26);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
    Vec3 v(0.0f);
    // The duration is per loop: z is at 3 after 0.5 s, halfway back at 1.5 after 0.75 s, and home
    // again after 1.0 s.
    Tweens::To([&] { return v; }, [&](Vec3 x) { v = x; }, Vec3(1, 2, 3), 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    Advance(0.5);
    EXPECT_NEAR(v.z, 3.0f, 0.1f);
    Advance(0.25);
    EXPECT_NEAR(v.z, 1.5f, 0.1f);
    Advance(0.3);
    EXPECT_EQ(v, Vec3(0.0f));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetStopsWithoutCompletingUnlessAsked) {
    int owner = 0, other = 0;
    float a = 0.0f, b = 0.0f;
    bool aDone = false, bDone = false;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f, &owner).OnComplete([&] { aDone = true; });
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f, &other).OnComplete([&] { bDone = true; });
    Advance(0.5);
    // The value at the kill depends on how the frames fell, so it is recorded here rather than
    // written as a constant.
    const float aAtKill = a;
    EXPECT_EQ(Tweens::Kill(&owner), 1);
    // With the flag set, the kill also takes the tween to its end value and runs its OnComplete;
    // without it, the value stays where it was.
    EXPECT_EQ(Tweens::Kill(&other, true), 1);
    Advance(1.0);
    EXPECT_FLOAT_EQ(a, aAtKill);
    EXPECT_FALSE(aDone);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_TRUE(bDone);
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensOnly) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f).SetUnscaled();
    Time::SetTimeScale(0.0f);
    // One second is twice the duration, so the unscaled tween finishes while the scaled one has
    // not moved at all.
    Advance(1.0);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    // The scale belongs to Time and not to this test's locals, so it is put back before the test
    // ends.
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, ColourFromAGivenStartAndDestroyKillsTheObjectsTweens) {
    GameObject* o = GetScene().CreateObject("panel");
    Color c(1.0f);
    // The getter would give white, but From replaces that start with red. Green tells the two
    // apart: it is 0 at both ends from red, yet would still be near 1 after one frame from white.
    Tweens::ToColor([&] { return c; }, [&](Color x) { c = x; }, Color(0, 0, 0, 0), 0.2f, o)
        .From(Vec4(1, 0, 0, 1))
        .SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(c.r, 1.0f, 0.1f);
    EXPECT_NEAR(c.g, 0.0f, 1e-6f);
    // Red within 0.1 of its start means at most a tenth of the linear run has passed, so one more
    // frame cannot end it by itself; the count drops because o was given as the target.
    GetScene().Destroy(o);
    Frames(1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallablesOfEveryKindAreKeptAndAnEmptyOneIsNone) {
    // What callers hand in: a std::function (empty or not), a lambda with a capture bigger than
    // std::function keeps inline, and a tween started from another's completion (copies of both).
    float value = 0.0f;
    std::vector<std::string> calls;
    std::function<void()> none;
    const std::function<float()> get = [&value] { return value; };
    const std::function<void(float)> set = [&value](float v) { value = v; };
    const struct { double a, b, c; } wide{1.0, 2.0, 3.0};
    Tweens::To(get, set, 1.0f, 0.1f)
        .SetEase(Ease::Linear)
        .OnStart(none)
        .OnComplete([&calls, wide, get, set] {
            calls.push_back("first " + std::to_string(static_cast<int>(wide.a + wide.b + wide.c)));
            // get and set are captured by copy, so the second tween does not depend on the first
            // one's callables living on. It carries the value on from 1 to 3.
            Tweens::To(get, set, 3.0f, 0.1f).SetEase(Ease::Linear).OnComplete([&calls] { calls.push_back("second"); });
        });
    // Long enough for the first 0.1 s tween to complete, too short for the one its completion
    // starts, so only "first 6" (1 + 2 + 3) is recorded.
    Advance(0.11);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 6"}));
    Advance(0.5);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 6", "second"}));
}
