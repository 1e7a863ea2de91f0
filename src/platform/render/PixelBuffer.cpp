/*
 * Grows capacity without changing the size, and advises huge pages only for a newly reserved
 * block.
 */
#include "platform/render/PixelBuffer.h"

#include "platform/HugePages.h"

void ReservePixels(std::vector<uint8_t>& pixels, size_t bytes) {
    if (pixels.capacity() >= bytes) return;
    pixels.reserve(bytes);
    AdviseHugePages(pixels.data(), pixels.capacity());
}
