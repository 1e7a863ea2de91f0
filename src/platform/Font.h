#pragma once
// The game's font: a distance-field glyph atlas baked by tools/fontbake and shipped as content (a glyph
// index with the metrics in JSON, the atlas as a texture file), so one bake serves every text size and
// the outline costs nothing. The game never reads the font file itself. Metrics are in pixels of the bake
// size, y up from the baseline.
#include "platform/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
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

    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font (content/fonts/Comfortaa-Bold.json and its atlas), loaded on first use.
    static Font& Default();

    // Reads the glyph index and metrics; false (and one log line, or `problem` when given) when the file
    // is missing or any number lies outside what the game can draw. The atlas is read by EnsureAtlas.
    bool Load(const std::string& indexPath, std::string* problem = nullptr);
    bool Loaded() const { return !_glyphs.empty(); }
    // Reads the atlas the index names if it is not read yet (only drawing needs it); false (and one log
    // line, or `problem`) when it is missing or not the indexed size.
    bool EnsureAtlas(std::string* problem = nullptr);

    // The glyph of a code point; one the atlas lacks draws as '?' (an empty gap should the font lack that too).
    const Glyph& Find(uint32_t codepoint) const;
    bool Has(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right) const;
    float BakeSize() const { return _bakeSize; }
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; } // negative
    float LineGap() const { return _lineGap; }
    // Bake pixels over which the distance field falls from the edge to nothing.
    float Spread() const { return _spread; }

    int AtlasWidth() const { return _atlasWidth; }
    int AtlasHeight() const { return _atlasHeight; }
    // One byte per texel, rows from the top; empty until read.
    const std::vector<uint8_t>& AtlasPixels() const { return _atlas; }
    // The atlas halved MIP_LEVELS times (glyphs are drawn at the sprites' sizes, so they get as many
    // levels), made when it is read.
    static constexpr int MIP_LEVELS = 2;
    const std::vector<std::vector<uint8_t>>& AtlasLevels() const { return _atlasLevels; }

    // What an index may hold: the glyphs and kerning pairs it lists at most, and the largest glyph box.
    static constexpr size_t MAX_GLYPHS = 4096;
    static constexpr size_t MAX_KERNING_PAIRS = 65536;
    static constexpr int MAX_GLYPH_SIDE = 512;
    // The printable ASCII range every label is written in: an index must hold all of it.
    static constexpr uint32_t FIRST = 32;
    static constexpr uint32_t LAST = 126;

private:
    struct Entry {
        uint32_t codepoint;
        Glyph glyph;
    };
    struct Pair {
        uint64_t key; // left << 32 | right
        float amount;
    };
    const Entry* Lookup(uint32_t codepoint) const;
    bool Fail(const std::string& path, const std::string& why, std::string* problem);
    bool ReadGlyphs(const nlohmann::json& doc, float limit, std::string& why);
    bool ReadKerning(const nlohmann::json& doc, float limit, std::string& why);

    std::vector<Entry> _glyphs;      // by code point
    std::vector<int32_t> _ascii;     // index into _glyphs of each code point below 128, or -1
    std::vector<Pair> _kerning;      // by key
    std::vector<uint8_t> _atlas;
    std::vector<std::vector<uint8_t>> _atlasLevels;
    std::string _atlasPath;
    Glyph _missing;                  // drawn for a code point the atlas lacks
    int _atlasWidth = 0;
    int _atlasHeight = 0;
    float _bakeSize = 64.0f;
    float _spread = 10.0f;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
    bool _atlasFailed = false;
    mutable std::vector<uint32_t> _reportedMissing;
};
