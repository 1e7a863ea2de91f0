#pragma once
// Places the sprites on one atlas: a skyline packer (tallest first, each at the lowest spot the skyline
// leaves, leftmost on a tie), tried over a range of widths to keep the atlas with the fewest texels.
// Every sprite starts on a multiple of PACK_ALIGN and keeps a gap of at least PACK_ALIGN texels free on
// every side, so each block of the atlas's smaller levels (halved twice) holds one sprite's texels only and
// filtering at a sprite's edge reads empty texels, never a neighbour's.
#include <glm/glm.hpp>

#include <vector>

constexpr int PACK_ALIGN = 4;

struct PackItem {
    int width;
    int height;
    glm::ivec2 position{0};
};

struct PackedSize {
    int width = 0;
    int height = 0;
};

// Packs in place onto an atlas atlasWidth wide; returns the height used (a multiple of PACK_ALIGN), or 0
// when a sprite is wider than the atlas.
int PackSkyline(std::vector<PackItem*>& items, int atlasWidth);
// Packs in place onto the width in [minWidth, maxWidth] (steps of 64) that needs the fewest texels and
// returns that size, or {0, 0} when no width holds the sprites within maxWidth x maxWidth.
PackedSize PackSmallest(std::vector<PackItem*>& items, int minWidth, int maxWidth);
