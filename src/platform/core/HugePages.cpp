/*
 * Advises Linux to back the whole 2 MiB pages inside a large block with huge pages; elsewhere it
 * does nothing.
 */
#include "platform/HugePages.h"

#include <cstdint>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

void AdviseHugePages(void* block, size_t bytes) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t HUGE_PAGE = uintptr_t(2) << 20;
    if (!block || bytes < 2 * HUGE_PAGE) return;
    const auto begin = reinterpret_cast<uintptr_t>(block);
    // Rounded inward to stay inside the block: 5 MiB starting at 1 MiB gives 2 to 6 MiB.
    const uintptr_t first = (begin + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const uintptr_t last = (begin + bytes) & ~(HUGE_PAGE - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}
