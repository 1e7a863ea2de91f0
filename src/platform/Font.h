#pragma once
// A TrueType font baked into a distance-field glyph atlas, so one bake serves every text size and the
// outline costs nothing. Metrics are in pixels of the bake size, y up from the baseline.
#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Font {
public:
    struct Glyph {
        Vec2 offset{0.0f}; // lower-left corner of the glyph's box from the pen on the baseline
        Vec2 size{0.0f};   // of the box, padding included
        Vec2 uvMin{0.0f};  // top-left texture corner
        Vec2 uvMax{0.0f};
        float advance = 0.0f;
    };

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font (content/fonts/Comfortaa-Bold.ttf), loaded on first use.
    static Font& Default();

    // Reads the font file and the metrics; false (and one log line) when it is missing or broken.
    bool Load(const std::string& path);
    bool Loaded() const { return !_glyphs.empty(); }
    // Bakes the glyph atlas if it is not baked yet (only drawing needs it).
    bool EnsureAtlas();
    // Starts baking the glyph fields on a worker thread (while the window and its renderer start);
    // EnsureAtlas then takes them, the same atlas as baked there. None in the browser build.
    void StartBaking();

    // The glyph of a code point, or of '?' for one the font lacks.
    const Glyph& Find(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right) const;
    float BakeSize() const { return BAKE_SIZE; }
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; } // negative
    float LineGap() const { return _lineGap; }
    // Bake pixels over which the distance field falls from the edge to nothing.
    float Spread() const { return SPREAD; }

    int AtlasWidth() const { return ATLAS_SIZE; }
    int AtlasHeight() const { return ATLAS_SIZE; }
    // One byte per texel, rows from the top; empty until baked.
    const std::vector<uint8_t>& AtlasPixels() const { return _atlas; }

    static constexpr float BAKE_SIZE = 64.0f;
    static constexpr float SPREAD = 10.0f;
    static constexpr int ATLAS_SIZE = 1024;
    static constexpr uint32_t FIRST = 32;
    static constexpr uint32_t LAST = 126;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::vector<Glyph> _glyphs; // FIRST..LAST
    std::vector<uint8_t> _atlas;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
};
