#pragma once
// A clip: a pose over normalised time (0 to 1) for named nodes below an animated object, from keyframe
// tracks or from functions, plus events at times in the clip. Clips are shared between animators.
#include "platform/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class AnimChannel { Position, Rotation, Scale };

struct AnimationEvent {
    float time = 0.0f; // seconds from the clip's start
    std::string name;  // handed to the animator's listeners and its object's AnimationEventReceivers
    std::function<void()> callback; // optional; runs before the named listeners
};

class AnimationClip {
public:
    // A function of normalised time; rotations come back as (x, y, z, w) of a quaternion.
    using Curve = std::function<Vec4(float)>;

    struct Key {
        float time; // normalised
        Vec4 value;
    };
    struct Track {
        std::string node; // child path below the animator's object ("" is the object itself)
        AnimChannel channel;
        std::vector<Key> keys; // sorted by time
        Curve curve;
        // The last sample, kept with its time's bits: the units of a crowd stand at the same moment of a
        // shared clip, and every one of them asks for it.
        mutable uint32_t lastTimeBits = 0;
        mutable bool hasLast = false;
        mutable Vec4 last{0.0f};
    };

    AnimationClip(std::string name, float length, bool looping);

    const std::string& Name() const { return _name; }
    // Seconds.
    float Length() const { return _length; }
    bool Looping() const { return _looping; }

    void AddPositionKey(const std::string& node, float normalisedTime, const Vec3& position);
    void AddRotationKey(const std::string& node, float normalisedTime, const Quat& rotation);
    void AddScaleKey(const std::string& node, float normalisedTime, const Vec3& scale);
    // A procedural channel: fn(normalised time) gives the value; a function of the time alone, as the
    // value at a moment is kept for the next ask at the same moment.
    void SetPositionCurve(const std::string& node, std::function<Vec3(float)> fn);
    void SetRotationCurve(const std::string& node, std::function<Quat(float)> fn);
    void SetScaleCurve(const std::string& node, std::function<Vec3(float)> fn);
    void AddEvent(float seconds, std::string name, std::function<void()> callback = nullptr);

    const std::vector<Track>& Tracks() const { return _tracks; }
    const std::vector<AnimationEvent>& Events() const { return _events; }
    // The value of a track at normalised time t (clamped to 0..1).
    static Vec4 Sample(const Track& track, float t);

private:
    Track& TrackFor(const std::string& node, AnimChannel channel);
    // The track about to get new keys or a new curve: its kept sample is dropped.
    Track& ChangedTrack(const std::string& node, AnimChannel channel);
    static Vec4 Evaluate(const Track& track, float t);
    void AddKey(const std::string& node, AnimChannel channel, float t, const Vec4& value);

    std::string _name;
    float _length;
    bool _looping;
    std::vector<Track> _tracks;
    std::vector<AnimationEvent> _events;
};
