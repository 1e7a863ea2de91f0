/*
 * Fills shelves from left to right, tallest items first, so the first item on a shelf sets its
 * height.
 */
#include "AtlasPacker.h"

#include <algorithm>

int PackShelves(std::vector<PackItem*>& items, int atlasWidth, int gap) {
    std::stable_sort(items.begin(), items.end(), [](const PackItem* a, const PackItem* b) { return a->height > b->height; });
    int x = gap, y = gap, shelf = 0;
    for (PackItem* item : items) {
        if (item->width + 2 * gap > atlasWidth) return 0;
        if (x + item->width + gap > atlasWidth) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        item->position = glm::ivec2(x, y);
        x += item->width + gap;
        shelf = std::max(shelf, item->height);
    }
    const int used = y + shelf + gap;
    // Rounds up to a multiple of 64: 130 gives 192, 128 stays 128.
    return (used + 63) / 64 * 64;
}
