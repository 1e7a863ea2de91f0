/*
 * Turns a font that Open has accepted into a distance-field atlas with metrics and kerning, then
 * writes them as a texture file and JSON text. Bake maps each code point to a glyph, has BakeField
 * check and rasterize a glyph the first time it turns up, packs the fields into rows and finally
 * collects the kerning pairs. Metrics, fields and kerning share one scale from font units to
 * pixels, so they agree with each other. AtlasFile and IndexJson only read the result, so a
 * successful Bake has to come first.
 */
#include "FontBaker.h"

#include "platform/render/TextureFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace {
// Empty texels kept between neighbouring boxes and along the atlas border, so filtered sampling at
// a box's edge does not pick up another glyph.
constexpr int ATLAS_GAP = 2;
constexpr unsigned char ON_EDGE = 128;

// One glyph's distance field as stb_truetype bakes it.
struct Field {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, xoff = 0, yoff = 0;
};

bool BakeField(const FontFile& font, int glyph, float scale, Field& field, std::string& problem) {
    // This has to precede the first stb_truetype call on the glyph, which follows the outline's
    // offsets without bounds.
    if (!font.CheckGlyph(glyph, problem)) return false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font.Info(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int pad = static_cast<int>(FontBaker::SPREAD);
    // stb_truetype sizes the field from the box: an inverted one would be a negative allocation.
    if (x1 < x0 || y1 < y0) {
        problem = "has glyph " + std::to_string(glyph) + " whose box is inverted";
        return false;
    }
    // The limit includes the padding on both sides: 212 - 2 * 10 leaves 192 pixels, so a box 192
    // wide passes and one 193 wide fails.
    if (x1 - x0 + 2 * pad > FontBaker::MAX_GLYPH_SIDE || y1 - y0 + 2 * pad > FontBaker::MAX_GLYPH_SIDE) {
        problem = "has glyph " + std::to_string(glyph) + " of " + std::to_string(x1 - x0) + " x " +
                  std::to_string(y1 - y0) + " pixels at the bake size, beyond " +
                  std::to_string(FontBaker::MAX_GLYPH_SIDE - 2 * pad);
        return false;
    }
    // The field is 128 on the outline and changes by 128 / 10 = 12.8 a pixel, so it falls to 0
    // just where the 10 pixels of padding end.
    unsigned char* sdf = stbtt_GetGlyphSDF(&font.Info(), scale, glyph, pad, ON_EDGE, ON_EDGE / FontBaker::SPREAD,
                                           &field.width, &field.height, &field.xoff, &field.yoff);
    if (sdf) field.pixels.assign(sdf, sdf + static_cast<size_t>(field.width) * field.height);
    stbtt_FreeSDF(sdf, nullptr);
    // No field means an empty box, as for a space; the zero size tells Bake to skip the atlas but
    // keep the advance.
    if (!sdf) field.width = field.height = 0;
    return true;
}
} // namespace

bool FontBaker::Bake(const FontFile& font, BakedFont& out, std::string& problem) {
    // The scale fits ascent to descent, not the em, into 64 pixels: ascent 1900 and descent -500
    // give 64 / 2400, so the baked ascent is about 50.7 and the descent about -13.3.
    const float scale = stbtt_ScaleForPixelHeight(&font.Info(), BAKE_SIZE);
    out.ascent = font.Ascent() * scale;
    out.descent = font.Descent() * scale;
    out.lineGap = font.LineGap() * scale;
    out.glyphs.clear();
    out.kerning.clear();
    out.atlas.assign(static_cast<size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);
    std::map<int, Field> fields; // by glyph: code points the font lacks share its missing glyph
    std::vector<int> glyphOf;
    int penX = ATLAS_GAP, penY = ATLAS_GAP, rowHeight = 0;
    for (uint32_t cp = FIRST; cp <= LAST; ++cp) {
        const int glyph = font.GlyphIndex(cp);
        glyphOf.push_back(glyph);
        auto it = fields.find(glyph);
        if (it == fields.end()) {
            Field field;
            if (!BakeField(font, glyph, scale, field, problem)) return false;
            it = fields.emplace(glyph, std::move(field)).first;
        }
        const Field& f = it->second;
        BakedGlyph g;
        g.codepoint = cp;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font.Info(), glyph, &advance, &bearing);
        g.advance = std::max(0.0f, advance * scale);
        if (f.width > 0 && f.height > 0) {
            // Boxes fill a row from left to right; the next row starts below the tallest box of
            // this one. With penY 2 and a rowHeight of 60, it starts at 64.
            if (penX + f.width + ATLAS_GAP > ATLAS_SIZE) {
                penX = ATLAS_GAP;
                penY += rowHeight + ATLAS_GAP;
                rowHeight = 0;
            }
            if (penY + f.height + ATLAS_GAP > ATLAS_SIZE) {
                problem = "has glyphs that do not fit in a " + std::to_string(ATLAS_SIZE) + " x " +
                          std::to_string(ATLAS_SIZE) + " atlas";
                return false;
            }
            for (int row = 0; row < f.height; ++row)
                std::copy(f.pixels.begin() + static_cast<size_t>(row) * f.width,
                          f.pixels.begin() + static_cast<size_t>(row + 1) * f.width,
                          out.atlas.begin() + static_cast<size_t>(penY + row) * ATLAS_SIZE + penX);
            g.x = penX;
            g.y = penY;
            g.w = f.width;
            g.h = f.height;
            g.xoff = static_cast<float>(f.xoff);
            // stb_truetype gives the box's top with y pointing down, the index wants its bottom
            // with y pointing up: yoff -40 and height 50 become -10, ten pixels below the
            // baseline.
            g.yoff = static_cast<float>(-(f.yoff + f.height));
            penX += f.width + ATLAS_GAP;
            rowHeight = std::max(rowHeight, f.height);
        }
        out.glyphs.push_back(g);
    }
    // Code points the font lacks share its missing glyph: each pair of glyphs is read once.
    std::map<std::pair<int, int>, int> kerned;
    for (uint32_t left = FIRST; left <= LAST; ++left)
        for (uint32_t right = FIRST; right <= LAST; ++right) {
            const std::pair<int, int> pair(glyphOf[left - FIRST], glyphOf[right - FIRST]);
            auto it = kerned.find(pair);
            if (it == kerned.end()) it = kerned.emplace(pair, font.KernAdvance(pair.first, pair.second)).first;
            // Pairs without kerning are left out, so a reader must take an absent pair as 0. The
            // loops leave the list sorted by left, then right.
            if (it->second != 0) out.kerning.push_back({left, right, it->second * scale});
        }
    return true;
}

std::string FontBaker::AtlasFile(const BakedFont& baked) {
    return TextureFile::Encode(baked.atlas.data(), ATLAS_SIZE, ATLAS_SIZE, 1);
}

std::string FontBaker::IndexJson(const BakedFont& baked, const std::string& atlasName) {
    // One glyph and one kerning pair a line, so a change to the font reads as a short diff.
    auto number = [](float v) { return nlohmann::json(v).dump(); };
    std::string out = "{\n";
    out += " \"atlas\": " + nlohmann::json(atlasName).dump() + ",\n";
    out += " \"atlasWidth\": " + std::to_string(ATLAS_SIZE) + ",\n";
    out += " \"atlasHeight\": " + std::to_string(ATLAS_SIZE) + ",\n";
    out += " \"bakeSize\": " + number(BAKE_SIZE) + ",\n";
    out += " \"spread\": " + number(SPREAD) + ",\n";
    out += " \"ascent\": " + number(baked.ascent) + ",\n";
    out += " \"descent\": " + number(baked.descent) + ",\n";
    out += " \"lineGap\": " + number(baked.lineGap) + ",\n";
    out += " \"glyphs\": [";
    for (size_t i = 0; i < baked.glyphs.size(); ++i) {
        const BakedGlyph& g = baked.glyphs[i];
        // The values carry no keys, so their order is the format: a reader has to change together
        // with it.
        out += (i ? ",\n  " : "\n  ") + nlohmann::json::array({g.codepoint, g.x, g.y, g.w, g.h, g.xoff, g.yoff, g.advance}).dump();
    }
    out += "\n ],\n \"kerning\": [";
    for (size_t i = 0; i < baked.kerning.size(); ++i) {
        const BakedKerning& k = baked.kerning[i];
        out += (i ? ",\n  " : "\n  ") + nlohmann::json::array({k.left, k.right, k.amount}).dump();
    }
    out += "\n ]\n}\n";
    return out;
}
