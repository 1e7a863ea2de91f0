#include "AtlasPacker.h"

#include <algorithm>

namespace {
int AlignUp(int v) { return (v + PACK_ALIGN - 1) / PACK_ALIGN * PACK_ALIGN; }

// The top of what is packed over a span of columns: runs of one height, left to right.
struct Run {
    int x;
    int y;
    int width;
};

// The lowest row a footprint footWidth wide can start on at run `first`, or -1 when it runs off the right.
int RestingRow(const std::vector<Run>& skyline, size_t first, int footWidth, int atlasWidth) {
    const int left = skyline[first].x;
    if (left + footWidth > atlasWidth) return -1;
    int row = 0;
    for (size_t i = first; i < skyline.size() && skyline[i].x < left + footWidth; ++i) row = std::max(row, skyline[i].y);
    return row;
}

// Raises the skyline over [left, left + footWidth) to `top`, merging runs of one height.
void Raise(std::vector<Run>& skyline, int left, int footWidth, int top) {
    const int right = left + footWidth;
    std::vector<Run> next;
    next.reserve(skyline.size() + 2);
    for (const Run& r : skyline) {
        const int end = r.x + r.width;
        if (end <= left || r.x >= right) {
            next.push_back(r);
            continue;
        }
        if (r.x < left) next.push_back({r.x, r.y, left - r.x});
        if (r.x <= left) next.push_back({left, top, footWidth});
        if (end > right) next.push_back({right, r.y, end - right});
    }
    skyline.clear();
    for (const Run& r : next) {
        if (!skyline.empty() && skyline.back().y == r.y) skyline.back().width += r.width;
        else skyline.push_back(r);
    }
}
} // namespace

int PackSkyline(std::vector<PackItem*>& items, int atlasWidth) {
    std::stable_sort(items.begin(), items.end(), [](const PackItem* a, const PackItem* b) {
        return a->height != b->height ? a->height > b->height : a->width > b->width;
    });
    // A free margin of PACK_ALIGN on the left and top; each footprint carries its own on the right and below.
    std::vector<Run> skyline{{PACK_ALIGN, PACK_ALIGN, atlasWidth - PACK_ALIGN}};
    int used = PACK_ALIGN;
    for (PackItem* item : items) {
        const int footWidth = AlignUp(item->width) + PACK_ALIGN;
        const int footHeight = AlignUp(item->height) + PACK_ALIGN;
        int bestRow = -1, bestLeft = 0;
        for (size_t i = 0; i < skyline.size(); ++i) {
            const int row = RestingRow(skyline, i, footWidth, atlasWidth);
            if (row >= 0 && (bestRow < 0 || row < bestRow)) {
                bestRow = row;
                bestLeft = skyline[i].x;
            }
        }
        if (bestRow < 0) return 0;
        item->position = glm::ivec2(bestLeft, bestRow);
        Raise(skyline, bestLeft, footWidth, bestRow + footHeight);
        used = std::max(used, bestRow + footHeight);
    }
    return used;
}

PackedSize PackSmallest(std::vector<PackItem*>& items, int minWidth, int maxWidth) {
    PackedSize best;
    long long bestTexels = 0;
    for (int width = minWidth; width <= maxWidth; width += 64) {
        const int height = PackSkyline(items, width);
        const long long texels = static_cast<long long>(width) * height;
        if (height > 0 && height <= maxWidth && (best.width == 0 || texels < bestTexels)) {
            best = {width, height};
            bestTexels = texels;
        }
    }
    if (best.width > 0) PackSkyline(items, best.width);
    return best;
}
