/*
 * Checks how animation states, fades, keys, curves and events turn into poses by reading the
 * transforms of a small rig: a body that carries the animator and a child named "Arm". Clips
 * address the arm by its name and the body by an empty path. Some tests let frames pass and allow
 * for the frame step in their tolerances; others call Play with a normalised time and then
 * ApplyPose, which gives the pose of that exact moment without a frame.
 */
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

namespace {
// A clip that holds the arm at one x for its whole length.
std::shared_ptr<AnimationClip> Hold(const std::string& name, float length, float x, bool looping = true) {
    auto clip = std::make_shared<AnimationClip>(name, length, looping);
    // A single key gives the same x at every moment, so during a fade the arm's x shows nothing
    // but the blend between two clips.
    clip->AddPositionKey("Arm", 0.0f, Vec3(x, 0, 0));
    return clip;
}

class EventLog : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    void OnAnimationEvent(std::string_view name) override { heard.emplace_back(name); }
};

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        _body = GetScene().CreateObject("Body");
        _arm = GetScene().CreateObject("Arm", _body);
        _animator = _body->AddComponent<Animator>();
    }
    float ArmX() const { return _arm->LocalPosition().x; }

    GameObject* _body;
    GameObject* _arm;
    Animator* _animator;
};
} // namespace

TEST_F(AnimatorTest, CrossFadeLastsItsFractionOfTheTargetClip) {
    // The first state added becomes the current one without a call to Play.
    _animator->AddState("Idle", Hold("Idle", 1.0f, 0.0f));
    _animator->AddState("Walk", Hold("Walk", 2.0f, 10.0f));
    EXPECT_EQ(_animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(_animator->CurrentClipLength(), 1.0f);
    Frames(2);

    _animator->CrossFade("Walk", 0.25f); // a quarter of 2 s
    EXPECT_EQ(_animator->CurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(_animator->CurrentClipLength(), 2.0f);
    EXPECT_TRUE(_animator->IsInTransition());
    Advance(0.25);
    // The fade lasts 0.5 s, so after 0.25 s the arm is halfway between 0 and 10.
    EXPECT_NEAR(ArmX(), 5.0f, 0.2f);
    Advance(0.25);
    EXPECT_FALSE(_animator->IsInTransition());
    EXPECT_FLOAT_EQ(ArmX(), 10.0f);
    Advance(0.5);
    // The target clip runs from the start of the fade, not from its end: 0.25 + 0.25 + 0.5 = 1 s
    // of its 2 s.
    EXPECT_NEAR(_animator->NormalizedTime(), 0.5f, 0.01f);
}

TEST_F(AnimatorTest, ANewerCrossFadeReplacesTheRunningOne) {
    _animator->AddState("Idle", Hold("Idle", 1.0f, 0.0f));
    _animator->AddState("Walk", Hold("Walk", 1.0f, 10.0f));
    _animator->AddState("Attack", Hold("Attack", 4.0f, -10.0f));
    Frames(2);
    _animator->CrossFade("Walk", 0.5f);
    Advance(0.25);
    // The walk is only half faded in here, with the arm near 5. The new fade still starts from the
    // walk's own pose at 10: halfway to -10 is then 0, whereas a start from the blended 5 would
    // give -2.5.
    _animator->CrossFade("Attack", 0.25f); // one second, from the walk
    EXPECT_EQ(_animator->CurrentStateName(), "Attack");
    Advance(0.5);
    EXPECT_NEAR(ArmX(), 0.0f, 0.4f); // halfway from the walk's 10 to -10
    Advance(0.5);
    EXPECT_NEAR(ArmX(), -10.0f, 1e-3f);
}

TEST_F(AnimatorTest, KeysAndCurvesGivePosesOverNormalisedTime) {
    auto clip = std::make_shared<AnimationClip>("Swing", 2.0f, false);
    clip->AddPositionKey("Arm", 0.0f, Vec3(0));
    clip->AddPositionKey("Arm", 1.0f, Vec3(0, 8, 0));
    clip->AddRotationKey("Arm", 0.0f, Quat(1, 0, 0, 0));
    clip->AddRotationKey("Arm", 1.0f, MathUtil::Euler(0, 90, 0));
    // The empty path means the animator's own object, so this curve scales the body.
    clip->SetScaleCurve("", [](float t) { return Vec3(1.0f + t); });
    _animator->AddState("Swing", clip);
    // Starts a quarter of the way in. The keys blend linearly: 8 * 0.25 = 2 for the position and
    // 90 * 0.25 = 22.5 degrees for the turn, while the curve gives 1 + 0.25.
    _animator->Play("Swing", 0.25f);
    _animator->ApplyPose();
    EXPECT_NEAR(_arm->LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(_arm->LocalEulerAngles().y, 22.5f, 1e-2f);
    EXPECT_NEAR(_body->LocalScale().x, 1.25f, 1e-4f);

    // A clip that does not loop holds its last pose.
    Frames(1);
    Advance(3.0);
    EXPECT_NEAR(_arm->LocalPosition().y, 8.0f, 1e-4f);
    // The pose stops at the last key, but the time goes on counting past 1.
    EXPECT_GT(_animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassThroughEveryRoute) {
    int callbacks = 0;
    int listened = 0;
    auto clip = Hold("Box", 1.0f, 0.0f);
    // One event has three ways out: this callback held by the clip, a listener on the animator
    // under the event's name, and a receiver component on the animator's object.
    clip->AddEvent(0.5f, "Boxed", [&] { ++callbacks; });
    // An event at time 0 must fire at the start and again at each wrap.
    clip->AddEvent(0.0f, "Start");
    auto* log = _body->AddComponent<EventLog>();
    _animator->AddEventListener("Boxed", [&] { ++listened; });
    _animator->AddState("Box", clip);
    Frames(1);
    Advance(2.7); // loops at 0, 1, 2; the middle passed at 0.5, 1.5, 2.5
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(listened, 3);
    int boxed = 0, starts = 0;
    for (const auto& h : log->heard)
        (h == "Boxed" ? boxed : starts)++;
    EXPECT_EQ(boxed, 3);
    EXPECT_EQ(starts, 3);

    // A clip that does not loop fires once.
    auto once = Hold("Once", 0.5f, 0.0f, false);
    once->AddEvent(0.25f, "Boxed");
    _animator->AddState("Once", once);
    // The listener belongs to the animator and not to a clip, so it hears this clip's "Boxed" too:
    // 3 + 1 = 4. The 2 s that follow are four times the clip's length, enough to show a wrong
    // repeat.
    _animator->Play("Once");
    Advance(2.0);
    EXPECT_EQ(listened, 4);
}

TEST_F(AnimatorTest, SwitchedOffFreezesThePoseAndScaledTimeSlowsIt) {
    auto clip = std::make_shared<AnimationClip>("Slide", 2.0f, true);
    clip->AddPositionKey("Arm", 0.0f, Vec3(0));
    clip->AddPositionKey("Arm", 1.0f, Vec3(20, 0, 0));
    _animator->AddState("Slide", clip);
    Frames(1);
    Advance(0.5);
    const float x = ArmX();
    EXPECT_NEAR(x, 5.0f, 0.3f);
    _animator->SetEnabled(false);
    Advance(0.5);
    EXPECT_FLOAT_EQ(ArmX(), x);
    _animator->SetEnabled(true);
    Time::SetTimeScale(0.5f);
    Advance(1.0);
    Time::SetTimeScale(1.0f);
    // One second at half speed is 0.5 s of the clip, or 5 units. Had the time spent switched off
    // been counted, the arm would be 5 further on.
    EXPECT_NEAR(ArmX(), x + 5.0f, 0.3f);
}

TEST_F(AnimatorTest, AnimatedChildDestroyedIsLeftAlone) {
    _animator->AddState("Idle", Hold("Idle", 1.0f, 3.0f));
    // Lets the animator pose the arm first, so that there is a binding to drop when the arm goes.
    Frames(2);
    GetScene().Destroy(_arm);
    Frames(3); // would touch freed memory if the binding stayed
    EXPECT_EQ(_animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnimatorsSharingAClipEachGetThePoseOfTheirOwnMoment) {
    // A shared clip keeps its last sample per track: a second animator at another moment, a key added
    // after a sample, or the first animator back at its own moment must each see their own value.
    auto clip = std::make_shared<AnimationClip>("Reach", 1.0f, false);
    clip->AddPositionKey("Arm", 0.0f, Vec3(0));
    clip->AddPositionKey("Arm", 1.0f, Vec3(8, 0, 0));
    clip->SetRotationCurve("Arm", [](float t) { return MathUtil::Euler(0, 90.0f * t, 0); });
    // With all three channels of a node, the pose is written as one transform.
    clip->SetScaleCurve("Arm", [](float t) { return Vec3(1.0f, 1.0f + t, 1.0f); });
    GameObject* other = GetScene().CreateObject("Other");
    // It has the same name as the first arm, so each animator must look the name up below its own
    // object.
    GameObject* otherArm = GetScene().CreateObject("Arm", other);
    auto* second = other->AddComponent<Animator>();
    _animator->AddState("Reach", clip);
    second->AddState("Reach", clip);

    struct Step {
        const char* what;
        Animator* animator;
        float at;
        std::function<void()> change;
        GameObject* arm;
        float x;
        float yaw;
    };
    // The order matters, as each step meets the sample left by the one before. Edits to the clip
    // also stay: the key of -1 added in the fifth step is still what the sixth expects, and its
    // new curve gives 180 * 0.25 = 45 degrees.
    const std::vector<Step> steps = {
        {"first at a quarter", _animator, 0.25f, nullptr, _arm, 2.0f, 22.5f},
        {"second at a half", second, 0.5f, nullptr, otherArm, 4.0f, 45.0f},
        {"first again", _animator, 0.25f, nullptr, _arm, 2.0f, 22.5f},
        {"second at the same moment as the first", second, 0.25f, nullptr, otherArm, 2.0f, 22.5f},
        {"a key added at the moment just sampled", _animator, 0.25f,
         [&] { clip->AddPositionKey("Arm", 0.25f, Vec3(-1, 0, 0)); }, _arm, -1.0f, 22.5f},
        {"the curve replaced", second, 0.25f,
         [&] { clip->SetRotationCurve("Arm", [](float t) { return MathUtil::Euler(0, 180.0f * t, 0); }); },
         otherArm, -1.0f, 45.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The edit comes after the last sample at 0.25 and before the next at the same moment, so
        // a sample kept by time alone would be out of date.
        if (s.change) s.change();
        s.animator->Play("Reach", s.at);
        s.animator->ApplyPose();
        EXPECT_NEAR(s.arm->LocalPosition().x, s.x, 1e-4f);
        EXPECT_NEAR(s.arm->LocalEulerAngles().y, s.yaw, 1e-2f);
        EXPECT_NEAR(s.arm->LocalScale().y, 1.0f + s.at, 1e-5f);
        EXPECT_FLOAT_EQ(s.arm->LocalScale().x, 1.0f);
    }
}
