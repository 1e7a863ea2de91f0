/*
 * Loads a TrueType font with stb_truetype and turns a fixed range of characters into metrics and a
 * single distance-field atlas. Load fills the metrics, enough to measure text; EnsureAtlas bakes
 * the costly pictures when first asked and overwrites offsets and sizes with the baked ones. A
 * further successful Load empties the atlas, so EnsureAtlas must run again before drawing.
 */
#include "platform/Font.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace {
// Blank texels between glyphs, so that filtering at one glyph's edge does not pick up its
// neighbour.
constexpr int ATLAS_GAP = 2;
// The field's value on the outline itself; inside is higher, outside lower.
constexpr unsigned char ON_EDGE = 128;
} // namespace

struct Font::Impl {
    // The font info below points into these bytes, so they must stay unchanged while it is in use.
    std::string bytes;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

Font::Font() : _impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

Font& Font::Default() {
    static Font font;
    static bool tried = false;
    if (!tried) {
        // Set before loading, so a missing file is tried and logged once, not at each call.
        tried = true;
        font.Load(ContentFolder::File("fonts/Comfortaa-Bold.ttf"));
    }
    return font;
}

bool Font::Load(const std::string& path) {
    auto bytes = Files::ReadText(path);
    if (!bytes || bytes->size() < 12) {
        Log::Info("Font missing: " + path);
        return false;
    }
    // Moved into place before taking the pointer: stb_truetype keeps that address, and moving a
    // string afterwards could change it.
    _impl->bytes = std::move(*bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(_impl->bytes.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&_impl->info, data, offset)) {
        Log::Info("Font is not readable: " + path);
        _impl->bytes.clear();
        return false;
    }
    _impl->scale = stbtt_ScaleForPixelHeight(&_impl->info, BAKE_SIZE);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_impl->info, &ascent, &descent, &gap);
    // Metrics are stored in pixels at BAKE_SIZE. The descent is usually negative, being below the
    // baseline.
    _ascent = ascent * _impl->scale;
    _descent = descent * _impl->scale;
    _lineGap = gap * _impl->scale;

    _glyphs.assign(LAST - FIRST + 1, Glyph{});
    for (uint32_t cp = FIRST; cp <= LAST; ++cp) {
        Glyph& g = _glyphs[cp - FIRST];
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&_impl->info, static_cast<int>(cp), &advance, &lsb);
        g.advance = advance * _impl->scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&_impl->info, static_cast<int>(cp), _impl->scale, _impl->scale, &x0, &y0,
                                    &x1, &y1);
        // A space has no box: it keeps its advance and a zero size.
        if (x1 <= x0 || y1 <= y0) continue;
        const float pad = SPREAD;
        // The box counts y downwards from the baseline, so its lower edge y1 is negated. With a
        // pad of 6, a box from (1, -30) to (21, 2) gives offset (-5, -8) and size (32, 44).
        g.offset = Vec2(x0 - pad, -(y1 + pad));
        g.size = Vec2(x1 - x0 + 2 * pad, y1 - y0 + 2 * pad);
    }
    _atlas.clear();
    return true;
}

namespace {
// One glyph's distance field as stb_truetype bakes it.
struct GlyphField {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0, xoff = 0, yoff = 0;
};

// Bakes the fields of every glyph, spread over a few threads: each glyph's field depends on that glyph
// alone, so the atlas comes out the same as from one thread, in a fraction of the start-up time.
void BakeFields(const stbtt_fontinfo& info, float scale, float distScale, std::vector<GlyphField>& fields) {
    // Each worker takes every step-th glyph: with four, worker 1 bakes 1, 5, 9 and so on. No two
    // write the same element and the vector is not resized, so no lock is needed.
    auto bake = [&](size_t first, size_t step) {
        for (size_t i = first; i < fields.size(); i += step) {
            GlyphField& f = fields[i];
            f.pixels = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(Font::FIRST + i),
                                             static_cast<int>(Font::SPREAD), ON_EDGE, distScale, &f.width,
                                             &f.height, &f.xoff, &f.yoff);
        }
    };
#ifdef __EMSCRIPTEN__
    bake(0, 1); // no worker threads in the browser build
#else
    // hardware_concurrency may return 0; the clamp makes that one worker, the calling thread.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::thread> threads;
    for (size_t w = 1; w < workers; ++w)
        threads.emplace_back(bake, w, workers);
    bake(0, workers);
    // The workers refer to this function's locals and the caller reads the fields next, so they
    // must end here.
    for (std::thread& t : threads)
        t.join();
#endif
}
} // namespace

bool Font::EnsureAtlas() {
    if (!_atlas.empty()) return true;
    if (!Loaded()) return false;
    _atlas.assign(static_cast<size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);
    int penX = ATLAS_GAP, penY = ATLAS_GAP, rowHeight = 0;
    std::vector<GlyphField> fields(LAST - FIRST + 1);
    // The scale makes the field reach 0 at SPREAD pixels outside the outline. For a spread of 8 it
    // is 16 per pixel, so 4 pixels out reads 64.
    BakeFields(_impl->info, _impl->scale, ON_EDGE / SPREAD, fields);
    bool full = false;
    for (uint32_t cp = FIRST; cp <= LAST; ++cp) {
        Glyph& g = _glyphs[cp - FIRST];
        const GlyphField& f = fields[cp - FIRST];
        unsigned char* sdf = f.pixels;
        const int w = f.width, h = f.height;
        // A glyph without a picture keeps the metrics from Load. Once the atlas is full the rest
        // are skipped too, even those small enough to fit.
        if (!sdf || full) continue;
        // Glyphs fill rows from left to right; a new row starts below the tallest glyph of the
        // last.
        if (penX + w + ATLAS_GAP > ATLAS_SIZE) {
            penX = ATLAS_GAP;
            penY += rowHeight + ATLAS_GAP;
            rowHeight = 0;
        }
        if (penY + h + ATLAS_GAP > ATLAS_SIZE) {
            Log::Info("Font atlas is full; later glyphs are left out");
            full = true;
            continue;
        }
        for (int row = 0; row < h; ++row)
            std::copy(sdf + row * w, sdf + row * w + w, _atlas.begin() + (penY + row) * ATLAS_SIZE + penX);
        // yoff is the picture's top, counted downwards: -30 with a height of 40 puts the bottom 10
        // below the baseline, so the offset is -10.
        g.offset = Vec2(static_cast<float>(f.xoff), static_cast<float>(-(f.yoff + h)));
        g.size = Vec2(static_cast<float>(w), static_cast<float>(h));
        g.uvMin = Vec2(penX, penY) / static_cast<float>(ATLAS_SIZE);
        g.uvMax = Vec2(penX + w, penY + h) / static_cast<float>(ATLAS_SIZE);
        penX += w + ATLAS_GAP;
        rowHeight = std::max(rowHeight, h);
    }
    // A loop of its own, so that the fields skipped above are freed as well.
    for (GlyphField& f : fields)
        if (f.pixels) stbtt_FreeSDF(f.pixels, nullptr);
    return true;
}

const Font::Glyph& Font::Find(uint32_t codepoint) const {
    static const Glyph none{};
    if (_glyphs.empty()) return none;
    // A character outside the range is shown as a question mark; before a font is loaded an empty
    // glyph is returned instead.
    if (codepoint < FIRST || codepoint > LAST) codepoint = '?';
    return _glyphs[codepoint - FIRST];
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    // Here a character outside the range gives no kerning rather than that of the question mark.
    if (_glyphs.empty() || left < FIRST || left > LAST || right < FIRST || right > LAST) return 0.0f;
    return stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(left), static_cast<int>(right)) *
           _impl->scale;
}
