/*
 * Checks the event type that the game's signals are built on: order of calls, matching of
 * callbacks, leaving during a raise and use from several threads. Listeners write their calls into
 * a shared list, so one comparison covers who was called, with what value and in what order.
 */
#include "game/GameEvent.h"

#include <gtest/gtest.h>

#include <atomic>

#include <string>
#include <thread>
#include <vector>

namespace {
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    // Needed only by a listener that leaves during a raise; null for the others.
    GameEvent<int>* event = nullptr;

    void OnValue(int value) { calls->push_back(name + ":" + std::to_string(value)); }
    void Other(int value) { calls->push_back(name + "-other:" + std::to_string(value)); }
    // Leaves the event while it is being raised.
    void LeaveDuringRaise(int value) {
        OnValue(value);
        event->Unsubscribe({this, &Listener::LeaveDuringRaise});
    }
};

int freeCalls = 0;
void FreeHandler() {
    ++freeCalls;
}
} // namespace

TEST(GameEvent, RaisesInSubscriptionOrderAndNothingWhenEmpty) {
    GameEvent<int> event;
    // With nobody subscribed the value is dropped, not kept for later: the list below holds only
    // the 7.
    event.Raise(1);
    std::vector<std::string> calls;
    Listener screens{&calls, "screens"}, level{&calls, "level"};
    event.Subscribe({&screens, &Listener::OnValue});
    event.Subscribe({&level, &Listener::OnValue});
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"screens:7", "level:7"}));
}

TEST(GameEvent, ACallbackMadeAfreshUnsubscribesOnlyItsOwnObjectAndMethod) {
    GameEvent<int> event;
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    event.Subscribe({&a, &Listener::OnValue});
    event.Subscribe({&a, &Listener::Other});
    event.Subscribe({&b, &Listener::OnValue});

    event.Unsubscribe(GameEvent<int>::Callback(&a, &Listener::OnValue));
    event.Unsubscribe({&b, &Listener::Other}); // never subscribed: nothing changes
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-other:1", "b:1"}));
    // Three were subscribed and one removed; the unmatched removal does not count.
    EXPECT_EQ(event.Count(), 2);
}

TEST(GameEvent, UnsubscribingDuringARaiseLetsThatRaiseFinish) {
    GameEvent<int> event;
    std::vector<std::string> calls;
    Listener leaver{&calls, "leaver", &event}, stayer{&calls, "stayer"};
    event.Subscribe({&leaver, &Listener::LeaveDuringRaise});
    event.Subscribe({&stayer, &Listener::OnValue});
    event.Raise(1);
    event.Raise(2);
    // The first raise still reaches the stayer after the leaver has gone, so no one is skipped.
    // The second finds only the stayer.
    EXPECT_EQ(calls, (std::vector<std::string>{"leaver:1", "stayer:1", "stayer:2"}));
}

TEST(GameEvent, FreeFunctionsCompareByFunction) {
    GameEvent<> event;
    freeCalls = 0;
    event.Subscribe(EventCallback<>(&FreeHandler));
    // The same function may be subscribed twice, and one removal takes away just one of the two,
    // which leaves a single call.
    event.Subscribe(EventCallback<>(&FreeHandler));
    event.Unsubscribe(EventCallback<>(&FreeHandler));
    event.Raise();
    EXPECT_EQ(freeCalls, 1);
}

TEST(GameEvent, ConcurrentSubscriptionsAreNeverLostWhileRaising) {
    struct Counter {
        std::atomic<int>* hits;
        void Hit(int) { ++*hits; }
        void Other(int) {}
    };
    GameEvent<int> event;
    constexpr int THREADS = 4, EACH = 300;
    std::atomic<int> hits{0};
    std::atomic<bool> done{false};
    // Built at full size, 4 * 300 = 1200, before any thread starts, so the pointers handed to the
    // event stay valid. Each thread uses its own stretch: thread 2 has indexes 600 to 899.
    std::vector<Counter> counters(THREADS * EACH, Counter{&hits});
    std::thread raiser([&] {
        while (!done)
            event.Raise(0);
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < EACH; ++i) {
                Counter* c = &counters[t * EACH + i];
                event.Subscribe({c, &Counter::Hit});
                // Added and removed at once to keep the list changing. Each counter should end
                // with one subscription, and a lost change would show in the count.
                event.Subscribe({c, &Counter::Other});
                event.Unsubscribe({c, &Counter::Other});
            }
        });
    for (auto& th : threads)
        th.join();
    // Set after the subscribing threads have ended, so raises go on throughout their work.
    done = true;
    raiser.join();
    EXPECT_EQ(event.Count(), THREADS * EACH);
    // The raiser has already added hits, so the count starts again and one raise must reach each
    // counter once.
    hits = 0;
    event.Raise(0);
    EXPECT_EQ(hits, THREADS * EACH);
}
