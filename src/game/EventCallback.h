#pragma once
// One subscriber of a game event: an object with one of its methods, or a free function. Two callbacks
// compare equal when they name the same object and method, so a callback made afresh unsubscribes.
#include <cstring>

template <class... Args> class EventCallback {
public:
    EventCallback() = default;

    template <class T>
    EventCallback(T* object, void (T::*method)(Args...)) : _object(object), _invoke(&InvokeMethod<T>) {
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(_method), "member function pointer too large");
        std::memcpy(_method, &method, sizeof(Method));
    }

    explicit EventCallback(void (*function)(Args...)) : _invoke(&InvokeFunction) {
        std::memcpy(_method, &function, sizeof(function));
    }

    explicit operator bool() const { return _invoke != nullptr; }

    void operator()(Args... args) const {
        if (_invoke) _invoke(*this, args...);
    }

    bool operator==(const EventCallback& other) const {
        return _object == other._object && _invoke == other._invoke &&
               std::memcmp(_method, other._method, sizeof(_method)) == 0;
    }
    bool operator!=(const EventCallback& other) const { return !(*this == other); }

private:
    using Invoker = void (*)(const EventCallback&, Args...);

    template <class T> static void InvokeMethod(const EventCallback& self, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, self._method, sizeof(method));
        (static_cast<T*>(self._object)->*method)(args...);
    }

    static void InvokeFunction(const EventCallback& self, Args... args) {
        void (*function)(Args...);
        std::memcpy(&function, self._method, sizeof(function));
        function(args...);
    }

    void* _object = nullptr;
    Invoker _invoke = nullptr;
    // Large enough for a pointer to a member function of a class with virtual bases.
    alignas(void*) unsigned char _method[3 * sizeof(void*)] = {};
};
