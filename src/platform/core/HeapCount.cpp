/*
 * Keeps a process-wide tally of counted allocations beside the physics library's own figure, and
 * on glibc hands unused heap pages back to the system.
 */
#include "platform/HeapCount.h"

#include "platform/PhysicsWorld.h"

#include <atomic>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

void HeapCount::GiveBackFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
