/*
 * Hides a callable's type behind one signature: the constructor builds it in the object's own
 * bytes and points _ops at a static table of functions made for that type. Calls, copies, moves
 * and destruction all go through that table. A non-null _ops means the bytes hold a live callable,
 * and the two must change together.
 */
#pragma once
// A callable kept inside the object, never on the heap: std::function keeps anything larger than two
// pointers on the heap, so every tween's getter, setter and completion would cost blocks in play. A capture
// that does not fit is a compile error (capture less, or raise the size).
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

template <class Signature, std::size_t Size = 64> class InlineFunction;

template <class R, class... Args, std::size_t Size> class InlineFunction<R(Args...), Size> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // Excluding InlineFunction itself keeps a copy of a non-const one from landing here and being
    // wrapped inside another.
    template <class F, class T = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<T, InlineFunction> && std::is_invocable_r_v<R, T&, Args...>>>
    InlineFunction(F&& f) {
        // With 8-byte pointers and the default Size, eight captured pointers (64 bytes) fit and a
        // ninth (72) does not.
        static_assert(sizeof(T) <= Size, "the capture does not fit: capture less or raise the size");
        static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned capture");
        // An empty std::function or a null function pointer stays empty.
        if constexpr (std::is_constructible_v<bool, const T&>)
            if (!static_cast<bool>(f)) return;
        ::new (static_cast<void*>(_storage)) T(std::forward<F>(f));
        _ops = &OPS<T>;
    }
    InlineFunction(const InlineFunction& other) { CopyFrom(other); }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(const InlineFunction& other) {
        // Without this test, Reset would destroy the very callable about to be copied.
        if (this != &other) {
            Reset();
            CopyFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    // Needs a non-empty object, since _ops is dereferenced unchecked.
    R operator()(Args... args) const { return _ops->call(_storage, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from);
        void (*destroy)(void*);
    };
    template <class T> static R Call(void* p, Args&&... args) {
        return (*static_cast<T*>(p))(std::forward<Args>(args)...);
    }
    template <class T> static void Copy(void* to, const void* from) {
        ::new (to) T(*static_cast<const T*>(from));
    }
    template <class T> static void Move(void* to, void* from) {
        ::new (to) T(std::move(*static_cast<T*>(from)));
        // Ends the source's life here, so the caller must not destroy it again.
        static_cast<T*>(from)->~T();
    }
    template <class T> static void Destroy(void* p) { static_cast<T*>(p)->~T(); }
    template <class T> static constexpr Ops OPS{&Call<T>, &Copy<T>, &Move<T>, &Destroy<T>};

    void Reset() {
        if (_ops) _ops->destroy(_storage);
        _ops = nullptr;
    }
    void CopyFrom(const InlineFunction& other) {
        if (other._ops) other._ops->copy(_storage, other._storage);
        // Set after the copy: if that throws during assignment, _ops is still null from Reset and
        // the object stays empty.
        _ops = other._ops;
    }
    void MoveFrom(InlineFunction& other) {
        if (other._ops) other._ops->move(_storage, other._storage);
        _ops = other._ops;
        // The move already destroyed the source's callable; this stops its destructor from doing
        // so twice.
        other._ops = nullptr;
    }

    // Mutable so that the const call operator can run callables that change their own captures.
    alignas(std::max_align_t) mutable unsigned char _storage[Size];
    const Ops* _ops = nullptr;
};
