#pragma once
// A procedural animation clip of a unit: a named motion with a length. The animator has one state per
// clip, named like the clip.
#include "units/UnitPose.h"

#include <string>
#include <vector>

class UnitClip {
public:
    // The motions that clips are made of.
    static const std::vector<std::string>& Motions();
    static bool KnowsMotion(const std::string& motion);

    UnitClip(std::string name, std::string motion, float length, bool loop);

    const std::string& Name() const { return _name; }
    const std::string& Motion() const { return _motion; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    // The pose at seconds into the clip (wrapped when it loops, held at the end when not).
    UnitPose Sample(float seconds) const;

private:
    std::string _name;
    std::string _motion;
    int _motionIndex;
    float _length;
    bool _loop;
};
