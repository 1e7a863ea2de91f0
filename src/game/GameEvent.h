#pragma once
// A multicast game event. Subscribe and unsubscribe swap in a new immutable list with a compare-and-swap
// loop; a raise calls the list it found, in subscription order, so a subscriber that unsubscribes during
// a raise does not disturb it. Replaced lists are freed once no raise or swap can still be reading them.
#include "game/EventCallback.h"

#include <atomic>
#include <vector>

template <class... Args> class GameEvent {
public:
    using Callback = EventCallback<Args...>;

    GameEvent() = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;
    ~GameEvent() {
        delete _list.load();
        FreeRetired(_retired.exchange(nullptr));
    }

    // Appends the callback; an empty callback is ignored.
    void Subscribe(const Callback& callback) {
        if (!callback) return;
        Swap([&](const List* old, List& fresh) {
            if (old) fresh.callbacks = old->callbacks;
            fresh.callbacks.push_back(callback);
            return true;
        });
    }

    // Removes the latest subscription equal to the callback; nothing when there is none.
    void Unsubscribe(const Callback& callback) {
        Swap([&](const List* old, List& fresh) {
            if (!old) return false;
            int found = -1;
            for (int i = static_cast<int>(old->callbacks.size()) - 1; i >= 0 && found < 0; --i)
                if (old->callbacks[i] == callback) found = i;
            if (found < 0) return false;
            fresh.callbacks = old->callbacks;
            fresh.callbacks.erase(fresh.callbacks.begin() + found);
            return true;
        });
    }

    // Calls every subscriber in subscription order; nothing when there is none.
    void Raise(Args... args) {
        Reader reader(*this);
        if (const List* list = _list.load())
            for (const Callback& callback : list->callbacks)
                callback(args...);
    }

    int Count() {
        Reader reader(*this);
        const List* list = _list.load();
        return list ? static_cast<int>(list->callbacks.size()) : 0;
    }

    // Drops every subscription (the end of a run: the subscribers go with their scene).
    void Clear() {
        Swap([](const List* old, List&) { return old != nullptr; }, true);
    }

private:
    struct List {
        std::vector<Callback> callbacks;
        List* nextRetired = nullptr;
    };

    // Marks an operation that may read a list; the last one out frees the lists replaced meanwhile.
    class Reader {
    public:
        explicit Reader(GameEvent& event) : _event(event) { _event._readers.fetch_add(1); }
        ~Reader() {
            if (_event._readers.fetch_sub(1) == 1) _event.Reclaim();
        }
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

    private:
        GameEvent& _event;
    };

    // build(old, fresh) fills the replacement list and says whether anything changed.
    template <class Build> void Swap(Build build, bool toEmpty = false) {
        Reader reader(*this);
        List* old = _list.load();
        for (;;) {
            List* fresh = new List();
            if (!build(old, *fresh)) {
                delete fresh;
                return;
            }
            if (toEmpty || fresh->callbacks.empty()) {
                delete fresh;
                fresh = nullptr;
            }
            List* expected = old;
            if (_list.compare_exchange_strong(expected, fresh)) {
                if (old) Retire(old);
                return;
            }
            delete fresh;
            old = expected;
        }
    }

    void Retire(List* list) {
        List* head = _retired.load();
        do {
            list->nextRetired = head;
        } while (!_retired.compare_exchange_weak(head, list));
    }

    // Every list in the taken batch was replaced before the take, so a reader that could still hold one
    // started before it; if no reader is active after the take, nobody can.
    void Reclaim() {
        List* batch = _retired.exchange(nullptr);
        if (!batch) return;
        if (_readers.load() == 0) {
            FreeRetired(batch);
            return;
        }
        while (batch) {
            List* next = batch->nextRetired;
            Retire(batch);
            batch = next;
        }
    }

    static void FreeRetired(List* list) {
        while (list) {
            List* next = list->nextRetired;
            delete list;
            list = next;
        }
    }

    std::atomic<List*> _list{nullptr};
    std::atomic<List*> _retired{nullptr};
    std::atomic<int> _readers{0};
};
