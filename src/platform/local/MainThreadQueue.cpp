#include "platform/local/MainThreadQueue.h"

#include "platform/Engine.h"

#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Posted {
    std::function<void()> fn;
    double delay;
};

struct Timed {
    std::function<void()> fn;
    double due;
};

std::mutex incomingMutex;
std::vector<Posted> incoming;
std::vector<Posted> arrived;
std::vector<Timed> timed;
std::vector<std::function<void()>> running;

class MainThreadQueueSystem : public EngineSystem {
public:
    void BeginFrame() override { MainThreadQueue::Drain(); }
};

MainThreadQueueSystem drainer;
// Static objects are built before main() runs, on the main thread.
const std::thread::id mainThread = std::this_thread::get_id();

} // namespace

void MainThreadQueue::Post(std::function<void()> fn, double delaySeconds) {
    if (std::this_thread::get_id() == mainThread) AttachToEngine();
    std::lock_guard<std::mutex> lock(incomingMutex);
    incoming.push_back({std::move(fn), delaySeconds});
}

void MainThreadQueue::AttachToEngine() {
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Get();
    if (!engine.FindSystem<MainThreadQueueSystem>()) engine.AddSystem(&drainer);
}

void MainThreadQueue::Drain() {
    {
        std::lock_guard<std::mutex> lock(incomingMutex);
        arrived.swap(incoming);
    }
    const double now = Time::UnscaledNow();
    for (Posted& p : arrived)
        timed.push_back({std::move(p.fn), now + p.delay});
    arrived.clear();

    // Due work leaves the list before it runs, so what it posts waits for a later frame. Waiting work that
    // has not moved stays untouched: a std::function moved onto itself comes out empty under libc++.
    size_t kept = 0;
    for (size_t i = 0; i < timed.size(); ++i) {
        if (timed[i].due <= now)
            running.push_back(std::move(timed[i].fn));
        else {
            if (kept != i) timed[kept] = std::move(timed[i]);
            ++kept;
        }
    }
    timed.resize(kept);
    for (auto& fn : running)
        fn();
    running.clear();
}

void MainThreadQueue::Clear() {
    std::lock_guard<std::mutex> lock(incomingMutex);
    incoming.clear();
    timed.clear();
}

bool MainThreadQueue::Empty() {
    std::lock_guard<std::mutex> lock(incomingMutex);
    return incoming.empty() && timed.empty();
}
