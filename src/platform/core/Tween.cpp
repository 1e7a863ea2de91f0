/*
 * Animates values by reading a start through a getter and writing eased steps through a setter,
 * with the scalar, vector and color overloads all packed into Vec4 so that one manager runs them.
 * Slots are pooled, and a TweenRef finds its slot by index and generation; releasing a slot raises
 * its generation, which turns old references into no-ops. Add fills a slot, Update passes each
 * running one to Advance, and Release ends it.
 */
#include "platform/Tween.h"

#include "platform/Engine.h"
#include "platform/core/TweenData.h"

namespace {
// A backward loop mirrors the fraction before easing, so it retraces the forward curve: a quarter
// of the way back evaluates the ease at 0.75.
Vec4 Evaluate(const TweenData& t, float fraction, bool backwards) {
    float eased = EaseValue(t.ease, backwards ? 1.0f - fraction : fraction);
    return t.start + (t.end - t.start) * eased;
}

// With loops 3 this turns true once two loops are complete, while the third is playing. A negative
// count never has a last loop, so the tween repeats until killed.
bool LastLoop(const TweenData& t) { return t.loops >= 0 && t.completedLoops + 1 >= t.loops; }

bool Backwards(const TweenData& t) { return t.loopType == LoopType::Yoyo && (t.completedLoops % 2) == 1; }
} // namespace

TweenData* TweenRef::Data() const { return _m ? _m->At(_index, _gen) : nullptr; }

TweenRef& TweenRef::SetEase(Ease ease) {
    if (auto* t = Data()) t->ease = ease;
    return *this;
}
TweenRef& TweenRef::SetDelay(float seconds) {
    if (auto* t = Data()) t->delayLeft = seconds;
    return *this;
}
TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    if (auto* t = Data()) {
        t->loops = loops == 0 ? 1 : loops;
        t->loopType = type;
    }
    return *this;
}
TweenRef& TweenRef::SetUnscaled(bool unscaled) {
    if (auto* t = Data()) t->unscaled = unscaled;
    return *this;
}
TweenRef& TweenRef::From(const Vec4& start) {
    if (auto* t = Data()) {
        t->hasFrom = true;
        t->from = start;
    }
    return *this;
}
TweenRef& TweenRef::OnStart(TweenCallback fn) {
    if (auto* t = Data()) t->onStart = std::move(fn);
    return *this;
}
TweenRef& TweenRef::OnComplete(TweenCallback fn) {
    if (auto* t = Data()) t->onComplete = std::move(fn);
    return *this;
}
TweenRef& TweenRef::OnUpdate(TweenCallback fn) {
    if (auto* t = Data()) t->onUpdate = std::move(fn);
    return *this;
}
bool TweenRef::IsActive() const { return Data() != nullptr; }
void TweenRef::Kill(bool complete) {
    TweenData* t = Data();
    if (!t) return;
    TweenCallback done;
    if (complete) {
        if (!t->started) {
            t->started = true;
            // A tween killed before its first step has no start value yet, and Evaluate needs one.
            // onStart is not called on this path.
            t->start = t->hasFrom ? t->from : t->get();
        }
        // Jumps to the last loop so that Backwards picks the right resting value: a Yoyo with 2
        // loops gets completedLoops 1 and lands on its start. An endless tween counts as being in
        // loop 0 and lands on its end.
        t->completedLoops = t->loops < 0 ? 0 : t->loops - 1;
        t->set(Evaluate(*t, 1.0f, Backwards(*t)));
        done = std::move(t->onComplete);
    }
    t->onComplete = nullptr;
    // Released before the callback runs, so inside it this reference is already inactive.
    _m->Release(*t);
    if (done) done();
}

TweenManager::TweenManager() {
    _tweens.reserve(256);
    _free.reserve(256);
}

TweenManager::~TweenManager() = default;

TweenData* TweenManager::At(uint32_t index, uint32_t generation) {
    if (index >= _tweens.size()) return nullptr;
    TweenData* t = _tweens[index].get();
    return (t->active && t->generation == generation) ? t : nullptr;
}

TweenRef TweenManager::Add(int dims, InlineFunction<Vec4()> get, InlineFunction<void(const Vec4&)> set,
                           const Vec4& end, float duration, const void* target) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_tweens.size());
        _tweens.push_back(std::make_unique<TweenData>());
    }
    TweenData& t = *_tweens[index];
    // The generation must survive the reset below; starting again from 1 could make an old
    // TweenRef match the new tween.
    const uint32_t generation = t.generation;
    t = TweenData(); // inFreeList false again
    t.generation = generation;
    t.active = true;
    t.fresh = _updating;
    t.dims = dims;
    t.get = std::move(get);
    t.set = std::move(set);
    t.end = end;
    t.duration = duration;
    t.target = target;
    ++_active;
    return TweenRef(this, index, generation);
}

// Leaves onComplete alone: callers move it out or clear it first. Releasing an inactive slot does
// nothing, so _active is not lowered twice.
void TweenManager::Release(TweenData& t) {
    if (!t.active) return;
    t.active = false;
    t.generation++;
    t.get = nullptr;
    t.set = nullptr;
    t.onStart = nullptr;
    t.onUpdate = nullptr;
    --_active;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    _updating = true;
    // Callbacks may add tweens and grow the vector, hence the index and the size read again on
    // each turn. The slots are separate heap objects, so the reference t survives that growth.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        TweenData& t = *_tweens[i];
        if (!t.active) continue;
        if (t.fresh) {
            t.fresh = false;
            continue;
        }
        Advance(t, t.unscaled ? unscaledDelta : scaledDelta);
    }
    _updating = false;
    // Slots are reused only after the pass, so a tween added by a callback never runs in its first frame.
    for (size_t i = 0; i < _tweens.size(); ++i)
        if (!_tweens[i]->active && !_tweens[i]->inFreeList) {
            _tweens[i]->inFreeList = true;
            _free.push_back(static_cast<uint32_t>(i));
        }
}

void TweenManager::Advance(TweenData& t, float dt) {
    // Remembered so that, after a callback, the code can tell whether this tween was killed
    // meanwhile.
    const uint32_t generation = t.generation;
    if (t.delayLeft > 0.0f) {
        t.delayLeft -= dt;
        if (t.delayLeft > 0.0f) return;
        // The time left over after the delay goes into the motion: a delay of 0.1 with a step of
        // 0.25 moves the tween by 0.15.
        dt = -t.delayLeft;
        t.delayLeft = 0.0f;
    }
    if (!t.started) {
        t.started = true;
        t.start = t.hasFrom ? t.from : t.get();
        if (t.onStart) t.onStart();
        if (!t.active || t.generation != generation) return;
    }
    t.position += dt;
    if (t.duration > 0.0f) {
        // One long step may cross several loops: at position 2.5 with duration 1, an endless tween
        // completes 2 loops and continues at 0.5. Without the duration check above, a zero
        // duration would never bring the position down and an endless tween would hang here.
        while (t.position >= t.duration && !LastLoop(t)) {
            t.position -= t.duration;
            t.completedLoops++;
        }
    }
    // A duration of zero or less finishes on its first step, which also keeps the division below
    // away from zero.
    const bool finished = t.duration <= 0.0f || (LastLoop(t) && t.position >= t.duration);
    const float fraction = finished ? 1.0f : t.position / t.duration;
    t.set(Evaluate(t, fraction, Backwards(t)));
    if (t.onUpdate) t.onUpdate();
    if (!finished || !t.active || t.generation != generation) return;
    // Taken out before the release, so the callback runs when the tween no longer counts as active
    // and can start a follow-up.
    TweenCallback done = std::move(t.onComplete);
    t.onComplete = nullptr;
    Release(t);
    if (done) done();
}

int TweenManager::Kill(const void* target, bool complete) {
    // Null is the target of tweens that have none, so it must not match them as a group.
    if (!target) return 0;
    int killed = 0;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        TweenData& t = *_tweens[i];
        if (!t.active || t.target != target) continue;
        ++killed;
        if (complete) {
            // Goes through a TweenRef to share its jump to the final value and its onComplete
            // call; the other branch drops the callback and leaves the value where it is.
            TweenRef(this, static_cast<uint32_t>(i), t.generation).Kill(true);
        } else {
            t.onComplete = nullptr;
            Release(t);
        }
    }
    return killed;
}

int TweenManager::ActiveCount() const { return _active; }

void TweenManager::KillAll() {
    for (auto& t : _tweens) {
        t->onComplete = nullptr;
        Release(*t);
    }
}

namespace {
TweenManager& Manager() { return Engine::Get().Tweens(); }
} // namespace

namespace Tweens {
TweenRef To(TweenFunction<float()> get, TweenFunction<void(float)> set, float end, float duration,
            const void* target) {
    return Manager().Add(
        1, [g = std::move(get)]() { return Vec4(g(), 0, 0, 0); },
        [s = std::move(set)](const Vec4& v) { s(v.x); }, Vec4(end, 0, 0, 0), duration, target);
}
TweenRef To(TweenFunction<Vec2()> get, TweenFunction<void(Vec2)> set, Vec2 end, float duration,
            const void* target) {
    return Manager().Add(
        2, [g = std::move(get)]() { return Vec4(g(), 0, 0); },
        [s = std::move(set)](const Vec4& v) { s(Vec2(v)); }, Vec4(end, 0, 0), duration, target);
}
TweenRef To(TweenFunction<Vec3()> get, TweenFunction<void(Vec3)> set, Vec3 end, float duration,
            const void* target) {
    return Manager().Add(
        3, [g = std::move(get)]() { return Vec4(g(), 0); },
        [s = std::move(set)](const Vec4& v) { s(Vec3(v)); }, Vec4(end, 0), duration, target);
}
TweenRef ToColor(TweenFunction<Color()> get, TweenFunction<void(Color)> set, Color end, float duration,
                 const void* target) {
    return Manager().Add(4, std::move(get), [s = std::move(set)](const Vec4& v) { s(v); }, end, duration, target);
}
int Kill(const void* target, bool complete) { return Manager().Kill(target, complete); }
int ActiveCount() { return Manager().ActiveCount(); }
} // namespace Tweens
