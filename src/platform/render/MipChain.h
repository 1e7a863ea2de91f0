#pragma once
// Mip levels made on the CPU. A GPU's own mipmap generation is a draw per level, and a software renderer
// compiles a pipeline for it per texture format first, which costs more than the whole rest of a start.
#include <cstdint>
#include <vector>

class MipChain {
public:
    using Levels = std::vector<std::vector<uint8_t>>;

    // The level below a width x height picture of `channels` bytes a texel: max(1, width / 2) x
    // max(1, height / 2) texels, each the linearly filtered sample at its centre, rounded to the nearest
    // (the 2x2 average where a side is even), as a GPU's linear blit from level to level gives.
    static void Halve(const uint8_t* pixels, int width, int height, int channels, std::vector<uint8_t>& out);
    // Levels 1 to lastLevel of the picture, each halved from the one above (down to 1x1 when lastLevel is
    // negative, or sooner when the picture gets there first).
    static Levels Below(const uint8_t* pixels, int width, int height, int channels, int lastLevel);
    // Uploads the picture as level 0 of the bound 2D texture and `below` as its next levels, and limits the
    // texture to the levels it has.
    static void Upload(int internalFormat, unsigned format, int width, int height, const uint8_t* pixels,
                       const Levels& below);
    // The same with the levels made here.
    static void Upload(int internalFormat, unsigned format, int channels, int width, int height,
                       const uint8_t* pixels, int lastLevel);
};
