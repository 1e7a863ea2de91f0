#pragma once
// Places the sprites on one atlas: shelves of decreasing height, a gap around each sprite.
#include <glm/glm.hpp>

#include <vector>

struct PackItem {
    int width;
    int height;
    glm::ivec2 position{0};
};

// Packs in place; returns the atlas height used (a multiple of 64), or 0 when the width cannot hold them.
int PackShelves(std::vector<PackItem*>& items, int atlasWidth, int gap);
