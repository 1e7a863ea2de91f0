#pragma once
// A TrueType font's bytes with every table the bake reads checked to lie inside them. stb_truetype trusts
// each offset and count it reads, so nothing reaches it before Open and CheckGlyph have walked the same
// structures with bounds; the character map and kerning are read here, bounded, instead of by stb.
#include <cstddef>
#include <cstdint>
#include <string>

#include <stb_truetype.h>

class FontFile {
public:
    // No font the game ships comes near this.
    static constexpr size_t MAX_BYTES = size_t(16) << 20;
    // The most outline points one glyph may have, components included (a real glyph has a few hundred).
    static constexpr int MAX_POINTS = 1024;

    // Checks the table directory and the tables the bake reads (head, hhea, maxp, hmtx, loca, glyf, cmap,
    // and GPOS or kern when there); false with the reason.
    bool Open(std::string bytes, std::string& problem);
    // The glyph of a code point from the Unicode character map; 0 (the font's missing glyph) when none.
    int GlyphIndex(uint32_t codepoint) const;
    // Walks a glyph's outline, its components' too, inside the glyph table; false with the reason.
    bool CheckGlyph(int glyph, std::string& problem) const;
    // The kerning between two glyphs in font units, as stb_truetype reads it from GPOS or kern.
    int KernAdvance(int left, int right) const;

    // For stb_truetype's metrics and distance fields, once Open succeeded and only for checked glyphs.
    const stbtt_fontinfo& Info() const { return _info; }
    int UnitsPerEm() const { return _unitsPerEm; }
    int Ascent() const { return _ascent; }
    int Descent() const { return _descent; }
    int LineGap() const { return _lineGap; }

private:
    struct Table {
        size_t offset = 0;
        size_t length = 0;
    };
    // Reads that leave the file (or the given table) read 0 and mark the reader bad, never past the end.
    uint32_t U8(size_t at) const;
    uint32_t U16(size_t at) const;
    uint32_t U32(size_t at) const;
    bool Inside(size_t at, size_t length, const Table& table) const;
    bool FindTable(const char* tag, Table& table) const;
    bool OpenMetrics(std::string& problem);
    bool OpenCharacterMap(std::string& problem);
    bool OpenKerning(std::string& problem);
    // `extent` is the largest distance of the glyph's points from the origin on either axis, as
    // stb_truetype places them (components moved and scaled).
    bool CheckOutline(int glyph, int depth, int& points, double& extent, std::string& problem) const;
    bool CheckSimple(size_t at, size_t length, int contours, int& points, double& extent, std::string& problem) const;
    int GposAdvance(int left, int right) const;
    int KernTableAdvance(int left, int right) const;
    int Coverage(size_t table, int glyph) const;
    int GlyphClass(size_t table, int glyph) const;

    std::string _bytes;
    stbtt_fontinfo _info{};
    Table _glyf, _loca, _hmtx, _gpos, _kern;
    size_t _map = 0; // the character map's subtable
    int _mapFormat = 0;
    int _numGlyphs = 0;
    int _longLoca = 0;
    int _unitsPerEm = 0;
    int _ascent = 0;
    int _descent = 0;
    int _lineGap = 0;
    mutable bool _bad = false;
};
