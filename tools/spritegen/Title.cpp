/*
 * Paints the title sprite from two words and a lightning bolt. AddTitle reads the font at once but
 * defers the rest to a closure, which builds a WordField per word when it is run. WordField turns
 * glyphs into distance bitmaps and answers point queries, so lettering goes through the same
 * Painter fills as geometric shapes. The closure works in pixels, and its later layers cover
 * earlier ones.
 */
#include "Catalogue.h"

#include "Sdf.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

using glm::vec2;
using glm::vec4;
using namespace Style;

namespace {
// The reach of the glyph fields in pixels. It has to exceed the largest grow plus half the blur,
// here 14 + 3 = 17, or outlines and shadows would be cut off.
constexpr float SPREAD = 28.0f;

// A word's signed distance in pixels, sampled from the font's glyph distance fields.
class WordField {
public:
    WordField(const std::string& fontBytes, const char* word, float pixelHeight, vec2 baselineCenter) {
        stbtt_fontinfo info;
        const auto* data = reinterpret_cast<const unsigned char*>(fontBytes.data());
        // On failure the glyph list stays empty, the word reads as SPREAD away everywhere, and
        // nothing of it is painted.
        if (fontBytes.empty() || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
            std::fprintf(stderr, "spritegen: the title font is not readable\n");
            return;
        }
        const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
        // The first pass measures the word so that the second can start half its width left of the
        // centre. Both must advance by the same rule or the word drifts off centre.
        float width = 0.0f;
        for (const char* c = word; *c; ++c) {
            int advance = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info, *c, &advance, &lsb);
            // Kerning needs a following letter, so the last one, followed by the terminator, adds
            // none.
            width += advance * scale + (c[1] ? stbtt_GetCodepointKernAdvance(&info, c[0], c[1]) * scale : 0.0f);
        }
        float pen = baselineCenter.x - width * 0.5f;
        for (const char* c = word; *c; ++c) {
            Glyph g;
            int xoff = 0, yoff = 0;
            // The edge is stored as 128 and a pixel of distance changes the value by 128 / 28,
            // about 4.6, so 0 is reached 28 pixels outside, just at the padding.
            unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, *c, int(SPREAD), 128, 128.0f / SPREAD, &g.w,
                                                       &g.h, &xoff, &yoff);
            // A glyph without an outline, such as a space, yields no bitmap; the pen still
            // advances below.
            if (sdf) {
                g.values.assign(sdf, sdf + g.w * g.h);
                stbtt_FreeSDF(sdf, nullptr);
                g.origin = vec2(pen + xoff, baselineCenter.y - yoff); // top-left corner, y up
                _glyphs.push_back(std::move(g));
            }
            int advance = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info, *c, &advance, &lsb);
            pen += advance * scale + (c[1] ? stbtt_GetCodepointKernAdvance(&info, c[0], c[1]) * scale : 0.0f);
        }
    }

    float operator()(vec2 p) const {
        float d = SPREAD;
        for (const Glyph& g : _glyphs) d = std::min(d, g.Distance(p));
        return d;
    }

private:
    struct Glyph {
        int w = 0, h = 0;
        vec2 origin{0.0f};
        std::vector<unsigned char> values;

        float Distance(vec2 p) const {
            // Bitmap values belong to pixel centres, hence the half pixel; rows run down while p.y
            // runs up.
            const float x = p.x - origin.x - 0.5f, y = origin.y - p.y - 0.5f;
            if (x < 0 || y < 0 || x > w - 1 || y > h - 1) return SPREAD;
            const int x0 = int(x), y0 = int(y);
            const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
            const float fx = x - x0, fy = y - y0;
            auto at = [&](int xx, int yy) { return float(values[yy * w + xx]); };
            const float v = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
                            (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
            // Undoes the encoding and flips the sign to negative inside: 128 gives 0, 0 gives 28
            // and 255 about -27.8.
            return -(v - 128.0f) * SPREAD / 128.0f;
        }
    };
    std::vector<Glyph> _glyphs;
};

std::string ReadAll(const std::string& path) {
    // A file that cannot be opened yields an empty string, which WordField reports.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PaintWord(Painter& p, const WordField& word, vec4 top, vec4 bottom, float topY, float bottomY) {
    // Wrapping a reference avoids copying the glyph bitmaps into the Shape. The fills run before
    // this function returns, so the word outlives it.
    const Shape shape = [&word](vec2 q) { return word(q); };
    p.Fill(shape, vec4(INK.r, INK.g, INK.b, 0.35f), 14.0f, 6.0f, vec2(0, -10));
    p.Fill(shape, INK, 14.0f);
    // A darker copy 7 pixels lower, painted before the face, shows beneath it as the thickness of
    // the letters.
    p.Fill(shape, Shade(top, 0.6f), 0.0f, 1.0f, vec2(0, -7));
    p.Fill(shape, Paint(top, bottom, topY, bottomY));
}
} // namespace

void AddTitle(std::vector<SpriteRecipe>& out, const std::string& fontPath) {
    // Shared, so copies of the closure refer to one font buffer, which lives on after this
    // function returns.
    const auto font = std::make_shared<std::string>(ReadAll(fontPath));
    out.push_back({"title", 1000, 420, vec4(0), [font](Painter& p) {
                       // Puts the origin at the bottom left, one pixel per unit, so baselines are
                       // heights above the lower edge.
                       p.SetFrame(1.0f, vec2(0, 420));
                       const WordField zap(*font, "ZAP", 190.0f, vec2(470, 250));
                       const WordField well(*font, "WELL", 150.0f, vec2(560, 70));
                       auto bolt = [](vec2 q) {
                           const vec2 s = (q - vec2(790, 300)) / 95.0f;
                           // The bolt is drawn in units of 95 pixels, and the distance is
                           // multiplied back by 95 because grow and blur expect pixels here.
                           return 95.0f * (Sdf::Polygon(s, {{0.12f, 0.9f}, {-0.5f, -0.05f}, {-0.05f, -0.05f},
                                                            {-0.2f, -0.9f}, {0.5f, 0.12f}, {0.05f, 0.12f}}) - 0.04f);
                       };
                       p.Fill(bolt, vec4(INK.r, INK.g, INK.b, 0.35f), 14.0f, 6.0f, vec2(0, -10));
                       p.Fill(bolt, INK, 14.0f);
                       p.Fill(bolt, Paint(Hex(0xFFFBD0), Hex(0xFFC21F), 390, 210));
                       PaintWord(p, zap, Hex(0xFFF06A), Hex(0xFF9A1F), 390, 250);
                       PaintWord(p, well, Hex(0x8BE8FF), Hex(0x3D8BF5), 180, 70);
                   }});
}
