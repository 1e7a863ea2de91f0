/*
 * Computes unit poses from sine formulas and wraps them as animation curves. A table ties each
 * motion name to its function, which takes progress and returns a pose; Sample calls it directly,
 * while MakeClip binds it to the body, wings and feet of one look. The curves of a clip share one
 * PoseAt, which remembers the last pose. An unknown name gives the rest pose in Sample but the
 * idle motion in MakeClip.
 */
#include "units/UnitMotion.h"

#include "units/UnitLook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
constexpr float TAU = 2.0f * MathUtil::PI;

UnitPose Idle(float p) {
    UnitPose pose;
    // The sines here run through whole periods, so progress 1 meets progress 0 without a jump.
    // Height and width change in opposite senses: at the top of the bob the scale is 1.04 in y and
    // 0.975 in x and z.
    float s = std::sin(TAU * p);
    pose.offset.y = 0.04f * s;
    pose.squash = Vec3(1.0f - 0.025f * s, 1.0f + 0.04f * s, 1.0f - 0.025f * s);
    pose.flap = 20.0f + 25.0f * std::sin(TAU * p * 3.0f);
    return pose;
}

UnitPose Walk(float p) {
    UnitPose pose;
    // The absolute value makes two hops in a cycle while the feet swing once, so each foot's
    // forward swing gets its own hop. At p = 0.25 the body is 0.12 up and unsquashed; at p = 0 it
    // is down, with scale 1.05 by 0.94.
    float hop = std::fabs(std::sin(TAU * p));
    pose.offset.y = 0.12f * hop;
    pose.euler.z = 7.0f * std::sin(TAU * p);
    pose.squash = Vec3(1.0f + 0.05f * (1.0f - hop), 1.0f - 0.06f * (1.0f - hop), 1.0f);
    pose.flap = 15.0f + 35.0f * std::sin(TAU * p * 3.0f);
    pose.step = std::sin(TAU * p);
    return pose;
}

UnitPose MadnessWalk(float p) {
    UnitPose pose;
    float hop = std::fabs(std::sin(TAU * p * 2.0f));
    pose.offset.y = 0.2f * hop;
    pose.offset.x = 0.03f * std::sin(TAU * p * 7.0f);
    pose.euler = Vec3(14.0f, 0.0f, 12.0f * std::sin(TAU * p * 2.0f));
    pose.squash = Vec3(1.0f + 0.1f * (1.0f - hop), 1.0f - 0.1f * (1.0f - hop), 1.0f);
    pose.flap = 10.0f + 45.0f * std::sin(TAU * p * 6.0f);
    pose.step = std::sin(TAU * p * 2.0f);
    return pose;
}

UnitPose Stroll(float p) {
    UnitPose pose;
    pose.offset.y = 0.05f * std::fabs(std::sin(TAU * p));
    // The yaw uses half a period: it goes out to 15 degrees at p = 0.5 and is back at 0 at the
    // end, so the loop still closes.
    pose.euler = Vec3(0.0f, 15.0f * std::sin(TAU * p * 0.5f), 4.0f * std::sin(TAU * p));
    pose.flap = 20.0f + 20.0f * std::sin(TAU * p * 2.0f);
    pose.step = 0.6f * std::sin(TAU * p);
    return pose;
}

UnitPose Stunned(float p) {
    UnitPose pose;
    pose.euler = Vec3(10.0f * std::cos(TAU * p), 0.0f, 12.0f * std::sin(TAU * p));
    pose.squash = Vec3(1.04f, 0.94f, 1.04f);
    pose.flap = 5.0f * std::sin(TAU * p * 4.0f);
    return pose;
}

UnitPose Sleep(float p) {
    UnitPose pose;
    float s = std::sin(TAU * p);
    pose.offset.y = -0.05f;
    pose.euler.x = 10.0f;
    pose.squash = Vec3(1.03f + 0.03f * s, 0.92f + 0.06f * s, 1.03f + 0.03f * s);
    pose.flap = -10.0f;
    return pose;
}

UnitPose Spin(float p) {
    UnitPose pose;
    // Two whole turns, so the body ends facing the way it began. The half sine below likewise
    // brings lift and stretch back to rest.
    pose.euler.y = 720.0f * p;
    pose.offset.y = 0.25f * std::sin(MathUtil::PI * p);
    pose.squash = Vec3(1.0f - 0.1f * std::sin(MathUtil::PI * p), 1.0f + 0.15f * std::sin(MathUtil::PI * p),
                       1.0f - 0.1f * std::sin(MathUtil::PI * p));
    pose.flap = 50.0f;
    return pose;
}

UnitPose Lunge(float p) {
    UnitPose pose;
    // The thrust peaks at p = 0.3125 and is over at p = 0.625. The cap holds the rest pose from
    // there on; without it the sine would go negative and push the body backwards.
    float l = std::sin(MathUtil::PI * std::min(1.0f, p * 1.6f));
    pose.offset = Vec3(0.0f, 0.08f * l, 0.45f * l);
    pose.euler.x = 22.0f * l;
    pose.squash = Vec3(1.0f + 0.12f * l, 1.0f - 0.1f * l, 1.0f + 0.12f * l);
    pose.flap = 60.0f * l;
    return pose;
}

UnitPose Summoning(float p) {
    UnitPose pose;
    float s = std::sin(MathUtil::PI * p);
    pose.offset.y = 0.3f * s;
    pose.euler = Vec3(-10.0f * s, 360.0f * p, 3.0f * std::sin(TAU * p * 8.0f));
    pose.squash = Vec3(1.0f - 0.05f * s, 1.0f + 0.12f * s, 1.0f - 0.05f * s);
    pose.flap = 40.0f + 20.0f * std::sin(TAU * p * 6.0f);
    return pose;
}

struct MotionDef {
    const char* name;
    UnitPose (*sample)(float progress);
};

// The idle motion must stay first, because MotionIndexOrIdle falls back to index 0.
const MotionDef MOTIONS[] = {
    {"idle_bob", Idle},         {"normal_walk", Walk},       {"madness_walk", MadnessWalk},
    {"neutral_stroll", Stroll}, {"stunned_wobble", Stunned}, {"sleep_breathing", Sleep},
    {"spin_transition", Spin},  {"attack_lunge", Lunge},     {"summoning", Summoning}};

int MotionIndex(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(MOTIONS)); ++i)
        if (name == MOTIONS[i].name) return i;
    return -1;
}

int MotionIndexOrIdle(const std::string& name) {
    // An unknown name gives -1, which is raised to 0.
    return std::max(0, MotionIndex(name));
}

// Every curve of one clip reads the same pose at the same moment (the body's three channels, each limb):
// the pose is worked out once for each moment asked, for the unit posed first and every unit after it
// that stands at the same point of its clip.
class PoseAt {
public:
    explicit PoseAt(UnitPose (*sample)(float)) : _sample(sample) {}
    const UnitPose& operator()(float t) {
        // The reference returned shows the stored pose, which a call with another t overwrites, so
        // callers take what they need from it at once.
        At(t);
        return _pose;
    }
    const Quat& BodyRotation(float t) {
        At(t);
        return _bodyRotation;
    }

private:
    void At(float t) {
        uint32_t bits;
        std::memcpy(&bits, &t, sizeof bits);
        // The bits of 0.0f are 0, the same as the initial _bits. Without _known, a first call at t
        // = 0 would return the untouched default pose.
        if (_known && bits == _bits) return;
        _pose = _sample(t);
        _bodyRotation = MathUtil::Euler(_pose.euler);
        _bits = bits;
        _known = true;
    }

    UnitPose (*_sample)(float);
    UnitPose _pose;
    Quat _bodyRotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint32_t _bits = 0;
    bool _known = false;
};
} // namespace

const std::vector<std::string>& UnitMotion::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const MotionDef& m : MOTIONS)
            out.emplace_back(m.name);
        return out;
    }();
    return names;
}

bool UnitMotion::Knows(const std::string& motion) {
    return MotionIndex(motion) >= 0;
}

UnitPose UnitMotion::Sample(const std::string& motion, float progress) {
    int i = MotionIndex(motion);
    // Progress outside the clip is held at its ends: 1.5 is sampled as 1.
    return i < 0 ? UnitPose() : MOTIONS[i].sample(MathUtil::Clamp01(progress));
}

std::shared_ptr<const AnimationClip> UnitMotion::MakeClip(const UnitLookAnimation& animation,
                                                          const UnitLook& look) {
    auto clip = std::make_shared<AnimationClip>(animation.clip, animation.length, animation.loop);
    // The curves hold this object by shared pointer, so it lives as long as they do. They pass t
    // on unchanged, so it has to be progress, not seconds.
    auto sample = std::make_shared<PoseAt>(MOTIONS[MotionIndexOrIdle(animation.motion)].sample);
    clip->SetPositionCurve("Body", [sample](float t) { return (*sample)(t).offset; });
    clip->SetRotationCurve("Body", [sample](float t) { return sample->BodyRotation(t); });
    clip->SetScaleCurve("Body", [sample](float t) { return (*sample)(t).squash; });
    for (const UnitLookPart& part : look.parts) {
        const std::string node = "Body/" + part.name;
        // Mirrors the limbs by the side they sit on; a part at x = 0 counts as the +x side.
        const float side = part.position.x >= 0.0f ? 1.0f : -1.0f;
        if (part.role == "wing") {
            Quat rest = MathUtil::Euler(part.euler);
            clip->SetRotationCurve(node, [sample, rest, side](float t) {
                // The flap is multiplied on the right of the rest rotation, so the wing turns
                // about its own z axis. A flap of 45 gives +45 degrees on the +x side and -45 on
                // the other.
                return rest * MathUtil::Euler(0.0f, 0.0f, side * (*sample)(t).flap);
            });
        } else if (part.role == "foot") {
            Vec3 rest = part.position;
            clip->SetPositionCurve(node, [sample, rest, side](float t) {
                // The feet move in opposition. At step 1 the +x foot is 0.14 towards +z and lifted
                // by 0.06, while the other is 0.14 back and stays at its rest height, because only
                // a positive swing lifts.
                float swing = (*sample)(t).step * side;
                return rest + Vec3(0.0f, 0.06f * std::max(0.0f, swing), 0.14f * swing);
            });
        }
    }
    return clip;
}
