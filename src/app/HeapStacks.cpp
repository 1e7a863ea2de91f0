/*
 * Keeps the call stacks of a frame's first blocks in a fixed array and prints them when the frame
 * ends. Record claims a slot by raising g_taken; EndFrame takes that count, sets it back to zero
 * and writes out the filled slots.
 */
#include "app/HeapStacks.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <execinfo.h>
#include <unistd.h>
#define ZW_HEAP_STACKS_AVAILABLE 1
#endif

namespace {
#ifdef ZW_HEAP_STACKS_AVAILABLE
// Deeper stacks lose their outermost callers.
constexpr int DEPTH = 28;
constexpr int RECORDS = 256; // a frame's first blocks; the rest are counted only

struct Stack {
    std::size_t size = 0;
    int depth = 0;
    std::array<void*, DEPTH> frames{};
};

std::array<Stack, RECORDS> g_records;
std::atomic<int> g_taken{0};
std::atomic<bool> g_inside{false}; // backtrace may take a block the first time it runs

// Unset, empty and exactly "0" mean off; other values turn the stacks on.
bool ReadEnabled() noexcept {
    const char* v = std::getenv("ZW_HEAP_STACKS");
    if (!v || !*v || std::strcmp(v, "0") == 0) return false;
    // backtrace loads its unwinder on first use, which takes blocks: let it do so now, outside any frame.
    void* warm[2];
    backtrace(warm, 2);
    return true;
}
#endif
} // namespace

bool HeapStacks::Enabled() noexcept {
#ifdef ZW_HEAP_STACKS_AVAILABLE
    static const bool enabled = ReadEnabled();
    return enabled;
#else
    return false;
#endif
}

void HeapStacks::Record(std::size_t size) noexcept {
#ifdef ZW_HEAP_STACKS_AVAILABLE
    // A block taken while another is being recorded, by backtrace itself or by another thread, is
    // neither kept nor counted.
    if (!Enabled() || g_inside.exchange(true)) return;
    const int i = g_taken.fetch_add(1);
    if (i < RECORDS) {
        Stack& r = g_records[static_cast<size_t>(i)];
        r.size = size;
        r.depth = backtrace(r.frames.data(), DEPTH);
    }
    g_inside.store(false);
#else
    (void)size;
#endif
}

void HeapStacks::EndFrame(bool inPlay) noexcept {
#ifdef ZW_HEAP_STACKS_AVAILABLE
    if (!Enabled()) return;
    // Reset before the test for play, so a dropped frame leaves nothing to the next one. Old
    // records stay in the array, but the count bounds what is read.
    const int taken = g_taken.exchange(0);
    if (!inPlay || taken == 0) return;
    char line[96];
    // With 300 blocks taken, 256 stacks are written, each marked "of 300".
    const int kept = taken < RECORDS ? taken : RECORDS;
    for (int i = 0; i < kept; ++i) {
        const Stack& r = g_records[static_cast<size_t>(i)];
        const int n = std::snprintf(line, sizeof line, "heap-stack %zu bytes (%d of %d this frame)\n", r.size,
                                    i + 1, taken);
        if (n > 0) (void)!write(STDERR_FILENO, line, static_cast<size_t>(n));
        backtrace_symbols_fd(const_cast<void* const*>(r.frames.data()), r.depth, STDERR_FILENO);
    }
    (void)!write(STDERR_FILENO, "heap-stack end\n", 15);
#else
    (void)inPlay;
#endif
}
