/*
 * Pins down the conventions of the math helpers: z is forward, y is up, x is right and angles are
 * in degrees. Rotations are checked by turning a known axis or by the angle between two of them,
 * since q and -q are the same turn. Conversions to and from angles are tested as round trips, with
 * extra cases where the formulas degenerate: straight up or down, straight back, and a direction
 * of zero length.
 */
#include "platform/Math.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace MathUtil;

namespace {
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const Vec3 FORWARD(0, 0, 1);
const Vec3 UP(0, 1, 0);
const Vec3 RIGHT(1, 0, 0);
} // namespace

TEST(MathUtil, EulerTurnsRollThenPitchThenYaw) {
    ExpectNear(Euler(0, 90, 0) * FORWARD, RIGHT);
    ExpectNear(Euler(90, 0, 0) * FORWARD, -UP); // positive pitch looks down
    ExpectNear(Euler(0, 0, 90) * RIGHT, UP);
    // The rightmost factor acts first: 20 degrees about z, then 30 about x, then 40 about y.
    Quat composed = Euler(0, 40, 0) * Euler(30, 0, 0) * Euler(0, 0, 20);
    EXPECT_LT(Angle(Euler(30, 40, 20), composed), 0.01f);
}

TEST(MathUtil, EulerAnglesGiveBackTheAnglesInZeroTo360) {
    // Two sets of angles describe the same rotation: pitch 120 alone equals pitch 60 with yaw and
    // roll both 180. The cases keep pitch below 90 or above 270, where the angles put in are the
    // ones expected back.
    const Vec3 cases[] = {
        {0, 0, 0}, {30, 45, 60}, {10, 350, 5}, {300, 200, 100}, {89, 10, 20}, {271, 359, 359},
    };
    for (const Vec3& angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << " " << angles.y << " " << angles.z);
        ExpectNear(EulerAngles(Euler(angles)), angles, 2e-3f);
    }
    // Whole turns drop out: -30 becomes 330, -90 becomes 270 and 720 becomes 0.
    ExpectNear(EulerAngles(Euler(-30, -90, 720)), Vec3(330, 270, 0), 2e-3f);
}

TEST(MathUtil, EulerAnglesRebuildAnyRotationEvenAtTheGimbalPoles) {
    Random::Seed(2024);
    for (int i = 0; i < 500; ++i) {
        Vec3 angles(Random::Range(-720.0f, 720.0f), Random::Range(-720.0f, 720.0f),
                    Random::Range(-720.0f, 720.0f));
        // Every fifth round sits on a pole: i = 0, 10, 20 use 90 and i = 5, 15, 25 use 270. Yaw
        // and roll then turn about the same axis, so the angles are not unique and only the
        // rebuilt rotation can be compared.
        if (i % 5 == 0) angles.x = (i % 10 == 0) ? 90.0f : 270.0f;
        Quat q = Euler(angles);
        Vec3 back = EulerAngles(q);
        SCOPED_TRACE(testing::Message() << angles.x << " " << angles.y << " " << angles.z);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
        EXPECT_LT(Angle(Euler(back), q), 0.05f);
    }
}

TEST(MathUtil, LookRotationPointsForwardAndKeepsUpUp) {
    struct Case {
        Vec3 forward;
        Vec3 up;
    };
    const Case cases[] = {
        {{0, 0, 1}, UP},
        {{1, 0, 0}, UP},
        {{0, 0, -1}, UP},
        {{1, -2, 3}, UP},
        {{0.3f, 0.1f, -1}, {0, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << " " << c.forward.y << " " << c.forward.z);
        Quat q = LookRotation(c.forward, c.up);
        Vec3 up = q * UP;
        ExpectNear(q * FORWARD, glm::normalize(c.forward));
        // The new up leans towards the asked-for up and stays square to forward.
        EXPECT_NEAR(glm::dot(up, glm::normalize(c.forward)), 0.0f, 1e-4f);
        EXPECT_GT(glm::dot(up, c.up), 0.0f);
        // Up cross forward gives right with these axes: (0,1,0) x (0,0,1) = (1,0,0).
        ExpectNear(q * RIGHT, glm::cross(up, q * FORWARD));
        EXPECT_LT(Angle(Euler(EulerAngles(q)), q), 0.05f);
    }
    ExpectNear(EulerAngles(LookRotation(RIGHT)), Vec3(0, 90, 0), 1e-3f);
    // This direction drops as much as it advances, which is a pitch of 45 and not -45, as positive
    // pitch looks down.
    ExpectNear(EulerAngles(LookRotation(Vec3(0, -1, 1))), Vec3(45, 0, 0), 1e-3f);
}

TEST(MathUtil, LookRotationAlongUpOrNowhereStaysFinite) {
    // Forward along the up hint makes their cross product zero, so normalizing it would give NaN;
    // forward must still come out right.
    ExpectNear(LookRotation(UP) * FORWARD, UP);
    ExpectNear(LookRotation(-FORWARD, FORWARD) * FORWARD, -FORWARD);
    // A zero direction gives the identity; the Quat constructor takes w first.
    Quat none = LookRotation(Vec3(0));
    EXPECT_EQ(Angle(none, Quat(1, 0, 0, 0)), 0.0f);
}

TEST(MathUtil, YawRotationIsTheLookRotationOfAGroundDirection) {
    // Every quarter, both sides of straight back (where the closed form changes branch), nearly straight
    // back, tiny and long directions.
    const Vec2 directions[] = {{0, 1},     {1, 0},          {0, -1},     {-1, 0},  {1, 1},
                               {-3, 2},    {2, -3},         {-2, -3},    {1e-4f, -1}, {-1e-4f, -1},
                               {1e-7f, -1}, {0.2f, 0.999f}, {3e-5f, 1e-5f}, {400, -250}, {-1e-3f, 1e-3f}};
    for (const Vec2& d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << " " << d.y);
        const Quat yaw = YawRotation(d.x, d.y);
        const Quat look = LookRotation(Vec3(d.x, 0, d.y));
        // The absolute value accepts q and -q alike; the check on w below then settles which of
        // the two YawRotation returns.
        EXPECT_GT(std::abs(glm::dot(yaw, look)), 1.0f - 1e-6f);
        EXPECT_NEAR(glm::length(yaw), 1.0f, 1e-6f);
        EXPECT_GE(yaw.w, 0.0f);
        ExpectNear(yaw * FORWARD, glm::normalize(Vec3(d.x, 0, d.y)), 1e-6f);
    }
}

TEST(MathUtil, StepHelpersStopAtTheTarget) {
    ExpectNear(MoveTowards(Vec3(0), Vec3(10, 0, 0), 3), Vec3(3, 0, 0));
    ExpectNear(MoveTowards(Vec3(0), Vec3(1, 0, 0), 3), Vec3(1, 0, 0));
    EXPECT_EQ(MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
    EXPECT_EQ(MoveTowards(5.0f, 4.5f, 2.0f), 4.5f);
    Quat target = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(RotateTowards(Quat(1, 0, 0, 0), target, 30), Euler(0, 30, 0)), 0.0f, 0.05f);
    // The step of 180 is larger than the 90 degrees left, so the target itself comes back, equal
    // to the last bit.
    EXPECT_EQ(RotateTowards(Quat(1, 0, 0, 0), target, 180), target);
    EXPECT_EQ(Lerp(2, 4, 0.5f), 3.0f);
    // The factor is clamped, so 3.0 counts as 1 and the result stops at 4.
    EXPECT_EQ(Lerp(2, 4, 3.0f), 4.0f);
    EXPECT_EQ(Clamp01(-1), 0.0f);
    // Red is the high byte, so FF8000 gives 255, 128 and 0, each divided by 255; alpha comes from
    // the second argument.
    Color c = Hex(0xFF8000, 0.5f);
    ExpectNear(Vec3(c), Vec3(1, 128 / 255.0f, 0));
    EXPECT_EQ(c.a, 0.5f);
}
