#include "platform/local/MainThreadQueue.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

class MainThreadQueueTest : public EngineTest {
protected:
    MainThreadQueueTest() { MainThreadQueue::Clear(); }
    ~MainThreadQueueTest() override { MainThreadQueue::Clear(); }
};

// Waiting work is compacted in place each frame; a callback that stays where it is must keep its target
// (a self-move empties a std::function under libc++, and the later call then has nothing to call).
TEST_F(MainThreadQueueTest, DelayedWorkRunsOnceInDueOrderWhateverThePostingOrder) {
    struct Case {
        const char* name;
        std::vector<double> delays;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"one waiting callback", {0.5}, "0"},
        {"the first waits, the second is due", {0.5, 0.0}, "10"},
        {"the first is due, the others wait", {0.0, 0.4, 0.2}, "021"},
        {"all wait, latest first", {0.6, 0.4, 0.2}, "210"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ran;
        for (size_t i = 0; i < c.delays.size(); ++i)
            MainThreadQueue::Post([&ran, i] { ran += static_cast<char>('0' + i); }, c.delays[i]);
        // Several frames pass while the delayed work waits in the list.
        for (int frame = 0; frame < 60; ++frame)
            Frames(1);
        EXPECT_EQ(ran, c.expected);
        EXPECT_TRUE(MainThreadQueue::Empty());
    }
}
