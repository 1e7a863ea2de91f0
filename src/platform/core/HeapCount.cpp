#include "platform/HeapCount.h"

#include "platform/PhysicsWorld.h"

#include <atomic>

namespace {
std::atomic<uint64_t> g_ours{0};
} // namespace

void HeapCount::Count() noexcept {
    g_ours.fetch_add(1, std::memory_order_relaxed);
}

uint64_t HeapCount::Ours() {
    return g_ours.load(std::memory_order_relaxed);
}

uint64_t HeapCount::Bullet() {
    return PhysicsWorld::LibraryAllocations();
}
