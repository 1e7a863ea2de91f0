#pragma once
// Bakes a checked font's glyphs into a distance-field atlas and writes it as the game reads it: a glyph
// index with the metrics (NAME.json) and the atlas as a texture file (NAME.texture). Deterministic: the
// same font gives the same bytes.
#include "FontFile.h"

#include <cstdint>
#include <string>
#include <vector>

struct BakedGlyph {
    uint32_t codepoint = 0;
    int x = 0, y = 0, w = 0, h = 0; // the box in the atlas; 0 x 0 for nothing to draw
    float xoff = 0.0f, yoff = 0.0f; // the box's lower-left corner from the pen on the baseline
    float advance = 0.0f;
};

struct BakedKerning {
    uint32_t left = 0, right = 0;
    float amount = 0.0f;
};

struct BakedFont {
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;
    std::vector<BakedGlyph> glyphs; // by code point
    std::vector<BakedKerning> kerning;
    std::vector<uint8_t> atlas;     // ATLAS_SIZE x ATLAS_SIZE, one byte a texel
};

class FontBaker {
public:
    static constexpr float BAKE_SIZE = 64.0f;
    static constexpr float SPREAD = 10.0f;
    static constexpr int ATLAS_SIZE = 1024;
    // No glyph box, padding included, is larger a side: three times the bake size is no letter.
    static constexpr int MAX_GLYPH_SIDE = 3 * 64 + 2 * 10;
    // The game's labels are printable ASCII.
    static constexpr uint32_t FIRST = 32, LAST = 126;

    // Bakes every code point from FIRST to LAST; false with the reason (a glyph that is damaged, too
    // large or does not fit in the atlas).
    static bool Bake(const FontFile& font, BakedFont& out, std::string& problem);
    // The atlas as the game reads it: a texture file of level 0 (the game makes the smaller levels).
    static std::string AtlasFile(const BakedFont& baked);
    // The index's text; atlasName is the texture file's name beside it.
    static std::string IndexJson(const BakedFont& baked, const std::string& atlasName);
};
