/*
 * Holds stateless helpers for delays, random picks, value ranges, number parsing, tag search and
 * world scale. The exception is one iteration count, kept for the whole process and shared by its
 * setter and getter.
 */
#include "game/Extensions.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <random>

namespace {
int velocityIterations = 8;

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

void AppendTagged(const GameObject& parent, const std::string& tag, std::vector<GameObject*>& out) {
    // A tagged child is added before its own children are searched, and the search goes below it
    // too, so nested matches are all found.
    for (GameObject* child : parent.Children()) {
        if (child->CompareTag(tag)) out.push_back(child);
        if (child->ChildCount() > 0) AppendTagged(*child, tag, out);
    }
}

float SafeRatio(float wanted, float world) {
    return world != 0.0f ? wanted / world : wanted;
}
} // namespace

Routine Extensions::DelayCallBackByTime(std::function<void()> callback, float time) {
    return DelayedCall(std::move(callback), time);
}

Routine Extensions::DelayCallBackByFrame(std::function<void()> callback) {
    return EndOfFrameCall(std::move(callback));
}

int Extensions::RandomIndex(int count) {
    // The engine's one generator: reseeding from the millisecond counter on every call would give the same
    // member to every call within one millisecond, and under a stepped clock for ever; a seeded run
    // (tests, the stepped clock) draws the same members on every standard library.
    if (count <= 1) return 0;
    return Random::Range(0, count);
}

float Extensions::ScaleValue(float OldValue, float OldMin, float OldMax, float NewMin, float NewMax) {
    // 5 from [0, 10] onto [100, 200] gives 150, and 15 gives 250. OldMin and OldMax must differ,
    // since their distance is the divisor.
    return ((OldValue - OldMin) * (NewMax - NewMin)) / (OldMax - OldMin) + NewMin;
}

float Extensions::GetDifficultyPercent(float timer, float secondsToMaxDifficulty) {
    return Clamp01(timer / secondsToMaxDifficulty);
}

float Extensions::ValueIncreaseOverTime(float min, float max, float timer, float secondsToMaxDifficulty) {
    float t = Clamp01(timer / secondsToMaxDifficulty);
    // From 2 to 10 with timer 30 of 120 gives 4. A min above max works as well and makes the value
    // fall over time.
    return min + (max - min) * t;
}

int Extensions::ConvertStringToInt(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    // strtoll skips leading blanks only; a trailing one would stop it early and make the text
    // count as invalid.
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    std::string digits = text.substr(begin, end - begin);
    char* stop = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would spoil a good
    // number.
    errno = 0;
    long long value = std::strtoll(digits.c_str(), &stop, 10);
    // The whole text must be used up and fit an int: "12a" stops at the letter, and "3000000000"
    // fits a long long but not an int, so both give 0.
    bool whole = !digits.empty() && !*stop && errno != ERANGE && value >= std::numeric_limits<int>::min() &&
                 value <= std::numeric_limits<int>::max();
    if (!whole) {
        Log::Info("Not a whole number: \"" + text + "\"");
        return 0;
    }
    return static_cast<int>(value);
}

std::vector<GameObject*> Extensions::FindObjectsWithTag(const GameObject& parent, const std::string& tag) {
    std::vector<GameObject*> found;
    AppendTagged(parent, tag, found);
    return found;
}

void Extensions::SetGlobalScale(GameObject& transform, const Vec3& globalScale) {
    // With the local scale at 1, the world scale read next is that of the parents alone. Under a
    // parent scaled by 2, a wanted 3 becomes a local 1.5; a parent axis of 0 cannot be divided by
    // and gets the wanted value itself.
    transform.SetLocalScale(Vec3(1.0f));
    Vec3 world = transform.LossyScale();
    transform.SetLocalScale(Vec3(SafeRatio(globalScale.x, world.x), SafeRatio(globalScale.y, world.y),
                                 SafeRatio(globalScale.z, world.z)));
}

void Extensions::ChangePhysic2DVelocityInteration(int step) {
    velocityIterations = step;
}

int Extensions::Physic2DVelocityIterations() {
    return velocityIterations;
}
