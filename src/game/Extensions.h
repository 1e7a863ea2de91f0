#pragma once
// Small operations that several subsystems share.
#include "game/EnumValues.h"
#include "platform/Math.h"
#include "platform/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameObject;

class Extensions {
public:
    // A routine that waits time seconds of game time and then calls callback once; start it on the
    // component that owns the wait, so the call dies with that component's object.
    static Routine DelayCallBackByTime(std::function<void()> callback, float time);
    // A routine that calls callback once at the end of the current frame.
    static Routine DelayCallBackByFrame(std::function<void()> callback);

    // A member of T drawn uniformly from its EnumValues.
    template <class T> static T RandomEnumValue();

    // Maps OldValue from [OldMin, OldMax] onto [NewMin, NewMax]; no clamping.
    static float ScaleValue(float OldValue, float OldMin, float OldMax, float NewMin, float NewMax);
    // timer / secondsToMaxDifficulty, clamped to [0, 1].
    static float GetDifficultyPercent(float timer, float secondsToMaxDifficulty);
    // From min at timer 0 to max at secondsToMaxDifficulty, held there.
    static float ValueIncreaseOverTime(float min, float max, float timer, float secondsToMaxDifficulty);
    // The text as a decimal 32-bit int; 0 (and one log line) for anything else.
    static int ConvertStringToInt(const std::string& text);
    // The objects below parent that carry the tag, depth first in child order; parent itself is skipped.
    static std::vector<GameObject*> FindObjectsWithTag(const GameObject& parent, const std::string& tag);
    // Sets the local scale so that the object's world scale becomes globalScale.
    static void SetGlobalScale(GameObject& transform, const Vec3& globalScale);
    // The game has no 2D physics; the count is kept for whoever reads it.
    static void ChangePhysic2DVelocityInteration(int step);
    static int Physic2DVelocityIterations();

private:
    // Index in [0, count) from the one generator of RandomEnumValue, seeded once from the tick counter.
    static int RandomIndex(int count);
};

template <class T> T Extensions::RandomEnumValue() {
    const auto& values = EnumValues<T>::values;
    return values[RandomIndex(static_cast<int>(values.size()))];
}
