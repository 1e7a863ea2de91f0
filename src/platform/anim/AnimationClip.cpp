/*
 * Stores an animation as tracks, one per pair of node and channel, and samples them. A track takes
 * its value from a curve function if it has one, else from keys sorted by time. Key and curve
 * times are fractions of the clip from 0 to 1, while event times are seconds. Positions, rotations
 * and scales all travel as Vec4, so one key list and one sampling path serve the three channels.
 * Sample keeps its last result in the track, and each edit goes through ChangedTrack to drop it.
 */
#include "platform/AnimationClip.h"

#include "platform/Log.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr float SHORTEST_CLIP = 1e-3f;

Vec4 FromQuat(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}
Quat ToQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}
} // namespace

AnimationClip::AnimationClip(std::string name, float length, bool looping)
    : _name(std::move(name)), _length(length), _looping(looping) {
    // Written as a negated comparison so that a NaN length is caught too. Animator divides by the
    // length, so it must stay above zero.
    if (!(_length >= SHORTEST_CLIP)) {
        Log::Info("AnimationClip " + _name + ": length " + std::to_string(length) +
                  " is too short; using 1 ms");
        _length = SHORTEST_CLIP;
    }
}

AnimationClip::Track& AnimationClip::TrackFor(const std::string& node, AnimChannel channel) {
    for (Track& t : _tracks)
        if (t.node == node && t.channel == channel) return t;
    _tracks.push_back({node, channel, {}, nullptr});
    return _tracks.back();
}

AnimationClip::Track& AnimationClip::ChangedTrack(const std::string& node, AnimChannel channel) {
    Track& track = TrackFor(node, channel);
    track.hasLast = false;
    return track;
}

void AnimationClip::AddKey(const std::string& node, AnimChannel channel, float t, const Vec4& value) {
    std::vector<Key>& keys = ChangedTrack(node, channel).keys;
    // Times outside the clip are pulled to its ends. upper_bound puts a key after those of equal
    // time, so two keys at 0.5 make a step: samples approach the first and 0.5 itself gives the
    // second.
    const Key key{std::clamp(t, 0.0f, 1.0f), value};
    keys.insert(std::upper_bound(keys.begin(), keys.end(), key,
                                 [](const Key& a, const Key& b) { return a.time < b.time; }),
                key);
}

void AnimationClip::AddPositionKey(const std::string& node, float t, const Vec3& p) {
    AddKey(node, AnimChannel::Position, t, Vec4(p, 0.0f));
}

void AnimationClip::AddRotationKey(const std::string& node, float t, const Quat& r) {
    AddKey(node, AnimChannel::Rotation, t, FromQuat(glm::normalize(r)));
}

void AnimationClip::AddScaleKey(const std::string& node, float t, const Vec3& s) {
    AddKey(node, AnimChannel::Scale, t, Vec4(s, 0.0f));
}

void AnimationClip::SetPositionCurve(const std::string& node, std::function<Vec3(float)> fn) {
    ChangedTrack(node, AnimChannel::Position).curve = [fn = std::move(fn)](float t) { return Vec4(fn(t), 0.0f); };
}

void AnimationClip::SetRotationCurve(const std::string& node, std::function<Quat(float)> fn) {
    ChangedTrack(node, AnimChannel::Rotation).curve = [fn = std::move(fn)](float t) {
        return FromQuat(glm::normalize(fn(t)));
    };
}

void AnimationClip::SetScaleCurve(const std::string& node, std::function<Vec3(float)> fn) {
    ChangedTrack(node, AnimChannel::Scale).curve = [fn = std::move(fn)](float t) { return Vec4(fn(t), 0.0f); };
}

void AnimationClip::AddEvent(float seconds, std::string name, std::function<void()> callback) {
    _events.push_back({std::clamp(seconds, 0.0f, _length), std::move(name), std::move(callback)});
}

Vec4 AnimationClip::Sample(const Track& track, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    uint32_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    // Compares the exact bits of the clamped time, so a repeated request for the same moment skips
    // the curve call or key search.
    if (track.hasLast && track.lastTimeBits == bits) return track.last;
    track.last = Evaluate(track, t);
    track.lastTimeBits = bits;
    track.hasLast = true;
    return track.last;
}

Vec4 AnimationClip::Evaluate(const Track& track, float t) {
    if (track.curve) return track.curve(t);
    const std::vector<Key>& keys = track.keys;
    if (keys.empty()) return Vec4(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two checks above leave t strictly between the first and last key, so next is neither
    // begin nor end and the key before it exists. With keys at 0.2 and 0.6, t = 0.3 gives f =
    // 0.25.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    if (track.channel == AnimChannel::Rotation)
        return FromQuat(glm::slerp(ToQuat(a.value), ToQuat(b.value), f));
    return glm::mix(a.value, b.value, f);
}
