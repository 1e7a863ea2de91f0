#include "platform/render/PixelBuffer.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

void ReservePixels(std::vector<uint8_t>& pixels, size_t bytes) {
    pixels.reserve(bytes);
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t HUGE_PAGE = uintptr_t(2) << 20;
    if (pixels.capacity() < 2 * HUGE_PAGE) return;
    // Only whole huge pages inside the block; the advice is a hint, and a kernel without them ignores it.
    const auto begin = reinterpret_cast<uintptr_t>(pixels.data());
    const uintptr_t first = (begin + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const uintptr_t last = (begin + pixels.capacity()) & ~(HUGE_PAGE - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}
