/*
 * Holds a TrueType font's bytes and proves its structures lie in bounds before stb_truetype
 * follows them. Open checks the table directory first, then metrics, character map and kerning,
 * and only then initializes stb_truetype; the table positions it stores serve the later lookups.
 * GlyphIndex reads the character map directly, while CheckGlyph walks one outline through
 * CheckOutline, which recurses into components and leaves plain contours to CheckSimple. Numbers
 * are read through U8, U16 and U32, which yield 0 outside the file and set the shared _bad flag.
 */
#include "FontFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace {
std::string Tag(const char* tag) { return std::string("the ") + tag + " table"; }
} // namespace

uint32_t FontFile::U8(size_t at) const {
    if (at >= _bytes.size()) {
        _bad = true;
        return 0;
    }
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // spoil the shifts in U16.
    return static_cast<uint8_t>(_bytes[at]);
}

uint32_t FontFile::U16(size_t at) const {
    // Comparing the remaining bytes, instead of at + 2 with the size, cannot wrap around for a
    // huge offset.
    if (at > _bytes.size() || _bytes.size() - at < 2) {
        _bad = true;
        return 0;
    }
    // Font numbers are big-endian: the bytes 0x01 0x02 read as 258 on any machine.
    return (U8(at) << 8) | U8(at + 1);
}

uint32_t FontFile::U32(size_t at) const {
    return (U16(at) << 16) | U16(at + 2);
}

// Tests a range by subtraction so that no sum can overflow. In a table at 100 of length 50, 10
// bytes at 140 fit exactly and 10 bytes at 141 do not.
bool FontFile::Inside(size_t at, size_t length, const Table& table) const {
    return at >= table.offset && at - table.offset <= table.length && table.length - (at - table.offset) >= length;
}

// Needs the directory bounds already checked by Open, since the tag comparison reads _bytes
// directly. A tag that is not found leaves the table at offset 0 and length 0.
bool FontFile::FindTable(const char* tag, Table& table) const {
    // The first record of a tag counts, as stb_truetype takes it.
    const size_t count = U16(4);
    for (size_t i = 0; i < count; ++i) {
        const size_t record = 12 + 16 * i;
        if (std::memcmp(_bytes.data() + record, tag, 4) == 0) {
            table.offset = U32(record + 8);
            table.length = U32(record + 12);
            return true;
        }
    }
    table = Table();
    return false;
}

bool FontFile::Open(std::string bytes, std::string& problem) {
    _bytes = std::move(bytes);
    _bad = false;
    if (_bytes.size() < 12 || _bytes.size() > MAX_BYTES) {
        problem = "is no font file of 12 bytes to 16 MiB";
        return false;
    }
    const uint32_t version = U32(0);
    if (version != 0x00010000 && version != 0x74727565) { // TrueType outlines only ("true" on old Macs)
        problem = "is no TrueType font (CFF outlines and collections are not baked)";
        return false;
    }
    // The directory is a 12-byte header and 16 bytes a table, so 10 tables end at byte 172.
    // FindTable relies on this check.
    const size_t count = U16(4), directoryEnd = 12 + 16 * count;
    if (count == 0 || directoryEnd > _bytes.size()) {
        problem = "has a table directory beyond its end";
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t offset = U32(12 + 16 * i + 8), length = U32(12 + 16 * i + 12);
        // A table at 0 would read as none to stb_truetype; one over the directory is damage all the same.
        if (offset < directoryEnd || offset > _bytes.size() || _bytes.size() - offset < length) {
            problem = "has table " + std::to_string(i) + " outside the file";
            return false;
        }
    }
    // The order matters: stb_truetype may see the bytes only after these checks, and the first one
    // to fail supplies the reason.
    if (!OpenMetrics(problem) || !OpenCharacterMap(problem) || !OpenKerning(problem)) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(_bytes.data());
    // stb_truetype keeps the pointer, not a copy, so _bytes must stay unchanged and in place as
    // long as _info is used.
    if (!stbtt_InitFont(&_info, data, 0)) {
        problem = "is not readable as a TrueType font";
        return false;
    }
    return true;
}

bool FontFile::OpenMetrics(std::string& problem) {
    Table head, hhea, maxp;
    // The least lengths cover the fixed fields read below: the last one in head is two bytes at
    // 50, in hhea two at 34, in maxp two at 4. An empty glyf is allowed, as glyphs may have no
    // outline.
    const struct {
        const char* tag;
        Table* table;
        size_t least;
    } required[] = {{"head", &head, 54}, {"hhea", &hhea, 36}, {"maxp", &maxp, 6},
                    {"hmtx", &_hmtx, 4}, {"loca", &_loca, 4}, {"glyf", &_glyf, 0}};
    for (const auto& r : required)
        if (!FindTable(r.tag, *r.table) || r.table->length < r.least) {
            problem = "lacks " + Tag(r.tag) + " or has it too short";
            return false;
        }
    _unitsPerEm = static_cast<int>(U16(head.offset + 18));
    _longLoca = static_cast<int>(U16(head.offset + 50));
    _numGlyphs = static_cast<int>(U16(maxp.offset + 4));
    // These three are signed: a descent stored as 0xFE0C is -500, not 65036.
    _ascent = static_cast<int16_t>(U16(hhea.offset + 4));
    _descent = static_cast<int16_t>(U16(hhea.offset + 6));
    _lineGap = static_cast<int16_t>(U16(hhea.offset + 8));
    const size_t longMetrics = U16(hhea.offset + 34);
    if (_unitsPerEm < 16 || _unitsPerEm > 16384 || _longLoca > 1 || _numGlyphs < 1) {
        problem = "has units per em, a glyph count or a location format out of bounds";
        return false;
    }
    // The bake scales the line (ascent to descent) to the bake size: a line far from an em is damage.
    const int line = _ascent - _descent;
    // With 1000 units per em the line may span 250 to 4000 units. The lower bound also keeps the
    // divisor of the bake's scale above zero.
    if (line < _unitsPerEm / 4 || line > _unitsPerEm * 4 || _lineGap < 0 || _lineGap > _unitsPerEm * 4) {
        problem = "has a line height of " + std::to_string(line) + " or a line gap of " +
                  std::to_string(_lineGap) + " units, far from its " + std::to_string(_unitsPerEm) + " units per em";
        return false;
    }
    // The first longMetrics glyphs take 4 bytes each in hmtx and the rest 2: 100 glyphs with 90
    // long ones need 380. The count is compared first so that the subtraction cannot wrap. loca
    // has one entry more than there are glyphs, because a glyph ends where the next begins.
    if (longMetrics < 1 || longMetrics > static_cast<size_t>(_numGlyphs) ||
        _hmtx.length < 4 * longMetrics + 2 * (_numGlyphs - longMetrics) ||
        _loca.length < static_cast<size_t>(_numGlyphs + 1) * (_longLoca ? 4 : 2)) {
        problem = "has horizontal metrics or glyph locations shorter than its glyph count";
        return false;
    }
    return true;
}

bool FontFile::OpenCharacterMap(std::string& problem) {
    Table cmap;
    if (!FindTable("cmap", cmap) || cmap.length < 4 || cmap.length - 4 < 8 * size_t(U16(cmap.offset + 2))) {
        problem = "lacks " + Tag("cmap") + " or has its records outside it";
        return false;
    }
    // The Unicode map stb_truetype would take: the last Microsoft Unicode or Unicode platform record.
    _map = 0;
    const size_t records = U16(cmap.offset + 2);
    for (size_t i = 0; i < records; ++i) {
        const size_t record = cmap.offset + 4 + 8 * i;
        const uint32_t platform = U16(record), encoding = U16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
            _map = cmap.offset + U32(record + 4);
    }
    // Without a matching record, or with one that points outside cmap, the format becomes 0 and
    // the font is refused below.
    _mapFormat = _map && Inside(_map, 2, cmap) ? static_cast<int>(U16(_map)) : 0;
    if (_mapFormat == 4) {
        // The segment count is stored doubled. The header, a reserved word and four 2-byte arrays
        // take 16 + 8 * segments bytes, so 3 segments need 40. Glyph ids reached through range
        // offsets are not covered here; GlyphIndex depends on the bounded reads for those.
        const size_t length = U16(_map + 2), segments = U16(_map + 6) / 2;
        if (Inside(_map, length, cmap) && segments > 0 && length >= 16 + 8 * segments) return true;
    } else if (_mapFormat == 12) {
        const size_t length = U32(_map + 4), groups = U32(_map + 12);
        // Dividing the length avoids overflow from a huge group count: 40 bytes leave (40 - 16) /
        // 12 = 2 groups. The test for 16 has to come first to keep the subtraction from wrapping.
        if (length >= 16 && Inside(_map, length, cmap) && (length - 16) / 12 >= groups) return true;
    }
    problem = "has no Unicode character map of format 4 or 12 inside " + Tag("cmap");
    return false;
}

int FontFile::GlyphIndex(uint32_t codepoint) const {
    uint32_t glyph = 0;
    if (_mapFormat == 4 && codepoint <= 0xffff) {
        const size_t segments = U16(_map + 6) / 2;
        const size_t ends = _map + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                     ranges = deltas + 2 * segments;
        for (size_t s = 0; s < segments; ++s) {
            // Segments are sorted by their end, so the first one ending at or after the code point
            // decides; if it starts later, the code point is in a gap.
            if (U16(ends + 2 * s) < codepoint) continue;
            const uint32_t start = U16(starts + 2 * s);
            if (codepoint < start) break;
            const uint32_t delta = U16(deltas + 2 * s), range = U16(ranges + 2 * s);
            if (range == 0) {
                // The delta works modulo 65536 and so can be negative: code point 65 with delta
                // 65507 gives glyph 36.
                glyph = (codepoint + delta) & 0xffff;
            } else {
                // The range offset counts bytes from its own slot: with range 8 and a code point 2
                // past the start, the id is 12 bytes after the slot. An id of 0 means missing and
                // takes no delta.
                const uint32_t id = U16(ranges + 2 * s + range + 2 * (codepoint - start));
                glyph = id ? (id + delta) & 0xffff : 0;
            }
            break;
        }
    } else if (_mapFormat == 12) {
        const size_t groups = U32(_map + 12);
        for (size_t g = 0; g < groups; ++g) {
            const size_t at = _map + 16 + 12 * g;
            const uint32_t first = U32(at), last = U32(at + 4);
            if (codepoint >= first && codepoint <= last) {
                // Glyphs in a group run in step with its code points: a group from 32 starting at
                // glyph 3 maps 65 to 36.
                glyph = U32(at + 8) + (codepoint - first);
                break;
            }
        }
    }
    // A read outside the file turns the result into glyph 0. The flag is cleared so that one
    // damaged entry does not spoil the next lookup.
    const bool outside = _bad;
    _bad = false;
    return outside || glyph >= static_cast<uint32_t>(_numGlyphs) ? 0 : static_cast<int>(glyph);
}

bool FontFile::CheckGlyph(int glyph, std::string& problem) const {
    int points = 0;
    double extent = 0.0;
    return CheckOutline(glyph, 0, points, extent, problem);
}

bool FontFile::CheckOutline(int glyph, int depth, int& points, double& extent, std::string& problem) const {
    constexpr int MAX_DEPTH = 8;
    // The depth limit also ends the recursion for a glyph that contains itself, directly or
    // through others.
    if (glyph < 0 || glyph >= _numGlyphs || depth > MAX_DEPTH) {
        problem = "has a glyph index out of range or components nested deeper than 8";
        return false;
    }
    const size_t at = _loca.offset + static_cast<size_t>(glyph) * (_longLoca ? 4 : 2);
    // Short locations are stored halved, so 100 means byte 200. The entry after the glyph's own
    // gives its end.
    const size_t first = _longLoca ? U32(at) : U16(at) * 2, last = _longLoca ? U32(at + 4) : U16(at + 2) * 2;
    if (first > last || last > _glyf.length) {
        problem = "has glyph " + std::to_string(glyph) + " outside " + Tag("glyf");
        return false;
    }
    extent = 0.0;
    if (first == last) return true; // no outline (a space)
    const size_t start = _glyf.offset + first, length = last - first;
    if (length < 10) {
        problem = "has glyph " + std::to_string(glyph) + " shorter than its header";
        return false;
    }
    // The count is signed, and a negative one marks a glyph built from components.
    const int contours = static_cast<int16_t>(U16(start));
    if (contours > 0) return CheckSimple(start, length, contours, points, extent, problem);
    if (contours == 0) return true;
    // Components: stb_truetype recurses into each, so each must be a checked glyph placed by offsets.
    size_t p = start + 10;
    const size_t end = start + length;
    for (int component = 0;; ++component) {
        if (component >= 64 || end - p < 4) {
            problem = "has glyph " + std::to_string(glyph) + " with components beyond its end";
            return false;
        }
        const uint32_t flags = U16(p), child = U16(p + 2);
        // A component is its flags and glyph index, two offsets of a word or a byte each, then
        // one, two or four words of scale or none. Flags 0x23 give 4 + 4 = 8 bytes; adding 0x08
        // for a single scale makes 10.
        size_t size = 4 + ((flags & 1) ? 4 : 2);
        size += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
        // Bit 2 says the arguments are offsets and not point numbers. An index from 0x8000 up
        // would be negative to stb_truetype, which reads it as signed.
        if (!(flags & 2) || child >= 0x8000 || end - p < size) {
            problem = "has glyph " + std::to_string(glyph) + " with a component placed by points or beyond its end";
            return false;
        }
        double childExtent = 0.0;
        // The same points counter goes down the recursion, so MAX_POINTS limits the whole
        // composite, not each part.
        if (!CheckOutline(static_cast<int>(child), depth + 1, points, childExtent, problem)) return false;
        // stb_truetype moves and scales the component's points in floats and stores them in 16 bits: the
        // largest it can make must fit.
        size_t q = p + 4;
        auto word = [&] { return static_cast<double>(static_cast<int16_t>(U16((q += 2) - 2))); };
        auto byte = [&] { return static_cast<double>(static_cast<int8_t>(U8(q++))); };
        const double dx = (flags & 1) ? word() : byte(), dy = (flags & 1) ? word() : byte();
        double a = 1, b = 0, c = 0, d = 1;
        if (flags & 8) {
            // Scales are fixed-point with 14 fraction bits: 16384 is 1.0 and 8192 is 0.5.
            a = d = word() / 16384.0;
        } else if (flags & 0x40) {
            a = word() / 16384.0;
            d = word() / 16384.0;
        } else if (flags & 0x80) {
            a = word() / 16384.0;
            b = word() / 16384.0;
            c = word() / 16384.0;
            d = word() / 16384.0;
        }
        // As in stb_truetype, m and n scale the offsets as well as the points. With a = d = 0.5,
        // childExtent 1000, dx 200 and dy 0, x reaches 0.5 * (500 + 200) = 350 and y 250, so reach
        // is 350.
        const double m = std::sqrt(a * a + b * b), n = std::sqrt(c * c + d * d);
        const double reach = std::max(m * ((std::fabs(a) + std::fabs(c)) * childExtent + std::fabs(dx)),
                                      n * ((std::fabs(b) + std::fabs(d)) * childExtent + std::fabs(dy)));
        if (reach > 32000.0) {
            problem = "has glyph " + std::to_string(glyph) + " with a component placed beyond the coordinate range";
            return false;
        }
        extent = std::max(extent, reach);
        p += size;
        // Flag 0x20 announces another component.
        if (!(flags & 0x20)) return true;
    }
}

// Checks an outline of plain contours. start is a position in the file, but p counts from start,
// so it can be compared with length. points is a running total, and extent must come in as 0
// because it only grows here.
bool FontFile::CheckSimple(size_t start, size_t length, int contours, int& points, double& extent,
                           std::string& problem) const {
    const std::string name = "has a glyph at byte " + std::to_string(start);
    size_t p = 10 + 2 * static_cast<size_t>(contours);
    if (length < p + 2) {
        problem = name + " whose contours run past its end";
        return false;
    }
    int count = 0;
    for (int c = 0; c < contours; ++c) {
        const int endPoint = static_cast<int>(U16(start + 10 + 2 * c));
        // Each contour must add at least one point: ends 3 and 7 make 8 points, while 3 and 3 are
        // refused.
        if (endPoint < count) {
            problem = name + " whose contour ends go backwards";
            return false;
        }
        count = endPoint + 1;
    }
    points += count;
    if (points > MAX_POINTS) {
        problem = name + " with more than " + std::to_string(MAX_POINTS) + " points";
        return false;
    }
    // This may carry p past the end; as count is at least 1, the flag loop's first test catches
    // that.
    p += 2 + U16(start + p); // the instructions
    // The flags, then how many bytes the x and y coordinates take.
    size_t xBytes = 0, yBytes = 0;
    bool lastOff = false;
    std::vector<uint8_t> pointFlags;
    pointFlags.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count;) {
        if (p >= length) {
            problem = name + " whose points run past its end";
            return false;
        }
        const uint32_t flags = U8(start + p++);
        int repeat = 1;
        if (flags & 8) {
            if (p >= length) {
                problem = name + " whose points run past its end";
                return false;
            }
            // The extra byte counts further points with the same flags, so a 3 here covers four
            // points in all.
            repeat += static_cast<int>(U8(start + p++));
        }
        for (; repeat > 0 && i < count; --repeat, ++i) {
            pointFlags.push_back(static_cast<uint8_t>(flags));
            // An x delta takes one byte when its short bit is set, none when only the same bit is,
            // and two otherwise; y follows the same rule with its own bits.
            xBytes += (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
            yBytes += (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
            lastOff = !(flags & 1);
        }
    }
    // Covers all coordinate reads at once, since the loop below consumes exactly xBytes + yBytes.
    // p cannot exceed length here, so the subtraction does not wrap.
    if (length - p < xBytes + yBytes) {
        problem = name + " whose coordinates run past its end";
        return false;
    }
    // The points as stb_truetype reads them: deltas summed, each kept in 16 bits.
    for (int axis = 0; axis < 2; ++axis) {
        const uint8_t shortBit = axis ? 4 : 2, sameBit = axis ? 32 : 16;
        int value = 0;
        for (uint8_t f : pointFlags) {
            if (f & shortBit) {
                const int delta = static_cast<int>(U8(start + p++));
                // For a one-byte delta the same bit holds the sign: a byte of 50 with the bit
                // clear moves by -50.
                value += (f & sameBit) ? delta : -delta;
            } else if (!(f & sameBit)) {
                value += static_cast<int16_t>(U16(start + p));
                p += 2;
            }
            // The sum is narrowed before measuring: 40000 would be kept as -25536 and counts as
            // 25536.
            extent = std::max(extent, std::fabs(static_cast<double>(static_cast<int16_t>(value))));
        }
    }
    // stb_truetype looks one point past a contour that starts off the curve: the last contour must not
    // be a single such point.
    const int lastContourStart =
        contours > 1 ? static_cast<int>(U16(start + 10 + 2 * (contours - 2))) + 1 : 0;
    // With contour ends 3 and 4, the last contour starts at 4, which is count - 1, so it is a
    // single point. Earlier contours are followed by another contour's point, so looking ahead
    // stays within the points there.
    if (lastOff && lastContourStart == count - 1) {
        problem = name + " ending in a contour of one point off the curve";
        return false;
    }
    return true;
}
