#pragma once
// Tweens of a float, 2D, 3D or colour value through a getter and a setter.
//   Tweens::To([&]{ return x; }, [&](float v){ x = v; }, 1.0f, 0.3f, this).SetEase(Ease::OutBack);
// The start value is read when the tween starts (after its delay). Tweens run after the late ticks.
#include "platform/Ease.h"
#include "platform/InlineFunction.h"
#include "platform/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum class LoopType { Restart, Yoyo };

class TweenManager;
struct TweenData;

// A tween's getter, setter and callbacks live in the tween's slot, not on the heap: a capture of a few
// pointers and values fits (a std::function fits too). A completion often starts the next tween with copies of
// the getter and setter, so it has room for three std::functions and a little more, whatever their size in
// the standard library at hand (libc++'s are half as big again as libstdc++'s).
template <class Signature> using TweenFunction = InlineFunction<Signature, 48>;
using TweenCallback = InlineFunction<void(), 16 + 3 * sizeof(std::function<void()>)>;

// A handle to a running tween; calls on a finished or killed tween do nothing.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(TweenManager* m, uint32_t index, uint32_t generation) : _m(m), _index(index), _gen(generation) {}

    TweenRef& SetEase(Ease ease);
    TweenRef& SetDelay(float seconds);
    // loops: how many times it plays in all (-1 for ever); Yoyo plays every second loop backwards.
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time, so it moves while the time scale is 0.
    TweenRef& SetUnscaled(bool unscaled = true);
    // Plays from this value to the end value instead of from the getter's value.
    TweenRef& From(const Vec4& start);
    TweenRef& From(float start) { return From(Vec4(start, 0, 0, 0)); }
    TweenRef& OnStart(TweenCallback fn);
    TweenRef& OnComplete(TweenCallback fn);
    TweenRef& OnUpdate(TweenCallback fn);

    bool IsActive() const;
    // Stops the tween; with complete, it jumps to its end value and calls its completion first.
    void Kill(bool complete = false);

private:
    TweenData* Data() const;
    TweenManager* _m = nullptr;
    uint32_t _index = 0;
    uint32_t _gen = 0;
};

namespace Tweens {
// target: what Kill(target) matches (a widget, a transform's object, an audio source); may be null.
TweenRef To(TweenFunction<float()> get, TweenFunction<void(float)> set, float end, float duration,
            const void* target = nullptr);
TweenRef To(TweenFunction<Vec2()> get, TweenFunction<void(Vec2)> set, Vec2 end, float duration,
            const void* target = nullptr);
TweenRef To(TweenFunction<Vec3()> get, TweenFunction<void(Vec3)> set, Vec3 end, float duration,
            const void* target = nullptr);
TweenRef ToColor(TweenFunction<Color()> get, TweenFunction<void(Color)> set, Color end, float duration,
                 const void* target = nullptr);
// Kills every tween of the target without completing it (or completing it). Returns how many.
int Kill(const void* target, bool complete = false);
// How many tweens are running (for tests and benchmarks).
int ActiveCount();
} // namespace Tweens

// The engine's tween runner; game code uses the Tweens functions.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenRef Add(int dims, InlineFunction<Vec4()> get, InlineFunction<void(const Vec4&)> set, const Vec4& end,
                 float duration, const void* target);
    void Update(float scaledDelta, float unscaledDelta);
    int Kill(const void* target, bool complete);
    int ActiveCount() const;
    void KillAll();
    TweenData* At(uint32_t index, uint32_t generation);

private:
    friend class TweenRef;
    void Advance(TweenData& t, float dt);
    void Release(TweenData& t);
    std::vector<std::unique_ptr<TweenData>> _tweens;
    std::vector<uint32_t> _free;
    int _active = 0;
    bool _updating = false;
};
