// The kerning stb_truetype reads (GPOS pair adjustment of formats 1 and 2 with an x advance only, else
// the kern table's first subtable of format 0), read the same way but through bounded reads: an offset
// leading out of the file reads as no kerning.
#include "FontFile.h"

namespace {
// More pair subtables than any font needs would make every kerning query a long walk.
constexpr size_t MAX_PAIR_SUBTABLES = 1024;
} // namespace

// Finds both tables and counts the pair subtables up front, because a GPOS query may have to walk
// through all of them. Only a count over the cap fails; a font with neither table still opens and
// kerns by 0.
bool FontFile::OpenKerning(std::string& problem) {
    _gpos = Table();
    _kern = Table();
    FindTable("kern", _kern);
    if (!FindTable("GPOS", _gpos)) return true;
    // GPOS offsets count from the structure that holds them: the lookup list from the table's
    // start, each lookup from the list, each subtable from its lookup.
    const size_t list = _gpos.offset + U16(_gpos.offset + 8);
    const size_t lookups = U16(list);
    size_t subtables = 0;
    for (size_t i = 0; i < lookups && subtables <= MAX_PAIR_SUBTABLES; ++i) {
        const size_t lookup = list + U16(list + 2 + 2 * i);
        if (U16(lookup) == 2) subtables += U16(lookup + 4);
    }
    // A damaged offset met while counting may have raised the flag; left set, it would wrongly
    // zero the first KernAdvance.
    _bad = false;
    if (subtables > MAX_PAIR_SUBTABLES) {
        problem = "has more than " + std::to_string(MAX_PAIR_SUBTABLES) + " kerning subtables";
        return false;
    }
    return true;
}

int FontFile::KernAdvance(int left, int right) const {
    // A GPOS table wins outright: when it has no entry for the pair, the answer is 0 and the kern
    // table is not consulted.
    const int advance = _gpos.offset ? GposAdvance(left, right) : _kern.offset ? KernTableAdvance(left, right) : 0;
    // The lookups may return a number built from a failed read, so the flag decides whether it
    // counts. Clearing it here keeps one bad pair from zeroing the next.
    const bool outside = _bad;
    _bad = false;
    return outside ? 0 : advance;
}

int FontFile::KernTableAdvance(int left, int right) const {
    const size_t k = _kern.offset;
    // Needs at least one subtable, and a coverage word of exactly 1: horizontal kerning in format
    // 0 with no other flag set.
    if (U16(k + 2) < 1 || U16(k + 8) != 1) return 0;
    // Pairs are sorted by left glyph, then right, so both fit one 32-bit key: left 36 and right 57
    // give 36 * 65536 + 57 = 2359353.
    const uint32_t needle = (static_cast<uint32_t>(left) << 16) | static_cast<uint32_t>(right);
    int low = 0, high = static_cast<int>(U16(k + 10)) - 1;
    while (low <= high && !_bad) {
        const int mid = (low + high) >> 1;
        const uint32_t straw = U32(k + 18 + 6 * mid);
        if (needle < straw)
            high = mid - 1;
        else if (needle > straw)
            low = mid + 1;
        else
            return static_cast<int16_t>(U16(k + 22 + 6 * mid));
    }
    return 0;
}

// Returns the glyph's coverage index, which selects its pair set in GposAdvance, or -1 when it is
// not covered. Both formats are binary searches over sorted entries; an empty table skips the
// loop.
int FontFile::Coverage(size_t table, int glyph) const {
    const uint32_t format = U16(table);
    const int count = static_cast<int>(U16(table + 2));
    int low = 0, high = count - 1;
    while (low <= high && !_bad) {
        const int mid = (low + high) >> 1;
        if (format == 1) {
            const int id = static_cast<int>(U16(table + 4 + 2 * mid));
            if (glyph < id)
                high = mid - 1;
            else if (glyph > id)
                low = mid + 1;
            else
                return mid;
        } else if (format == 2) {
            // A range record holds first glyph, last glyph and the index of the first: for 10, 20
            // and 5, glyph 12 gets 5 + 12 - 10 = 7.
            const size_t record = table + 4 + 6 * mid;
            const int first = static_cast<int>(U16(record)), last = static_cast<int>(U16(record + 2));
            if (glyph < first)
                high = mid - 1;
            else if (glyph > last)
                low = mid + 1;
            else
                return static_cast<int>(U16(record + 4)) + glyph - first;
        } else {
            return -1;
        }
    }
    return -1;
}

// A glyph the table doesn't list belongs to class 0, which is a real class with its own matrix row
// or column. An unknown format gives -1, which GposAdvance rejects.
int FontFile::GlyphClass(size_t table, int glyph) const {
    const uint32_t format = U16(table);
    if (format == 1) {
        const int first = static_cast<int>(U16(table + 2)), count = static_cast<int>(U16(table + 4));
        return glyph >= first && glyph < first + count ? static_cast<int>(U16(table + 6 + 2 * (glyph - first))) : 0;
    }
    if (format != 2) return -1;
    int low = 0, high = static_cast<int>(U16(table + 2)) - 1;
    while (low <= high && !_bad) {
        const int mid = (low + high) >> 1;
        const size_t record = table + 4 + 6 * mid;
        const int first = static_cast<int>(U16(record)), last = static_cast<int>(U16(record + 2));
        if (glyph < first)
            high = mid - 1;
        else if (glyph > last)
            low = mid + 1;
        else
            return static_cast<int>(U16(record + 4));
    }
    return 0;
}

int FontFile::GposAdvance(int left, int right) const {
    const size_t g = _gpos.offset;
    if (U16(g) != 1 || U16(g + 2) != 0) return 0;
    const size_t list = g + U16(g + 8);
    const size_t lookups = U16(list);
    for (size_t i = 0; i < lookups && !_bad; ++i) {
        const size_t lookup = list + U16(list + 2 + 2 * i);
        if (U16(lookup) != 2) continue;
        const size_t subtables = U16(lookup + 4);
        for (size_t s = 0; s < subtables && !_bad; ++s) {
            const size_t table = lookup + U16(lookup + 6 + 2 * s);
            const uint32_t format = U16(table);
            const int coverage = Coverage(table + U16(table + 2), left);
            // Only an uncovered left glyph moves the search on to the next subtable here; the
            // checks below end the whole query instead.
            if (coverage == -1) continue;
            if (U16(table + 4) != 4 || U16(table + 6) != 0) return 0; // only an x advance on the first glyph
            if (format == 1) {
                // The index picks an entry in the pair set offsets, so it must lie below their
                // count.
                if (coverage >= static_cast<int>(U16(table + 8))) return 0;
                const size_t pairs = table + U16(table + 10 + 2 * coverage);
                int low = 0, high = static_cast<int>(U16(pairs)) - 1;
                // Records are 4 bytes, second glyph then advance. If the right glyph is missing,
                // the search goes on with the next subtable.
                while (low <= high && !_bad) {
                    const int mid = (low + high) >> 1;
                    const int second = static_cast<int>(U16(pairs + 2 + 4 * mid));
                    if (right < second)
                        high = mid - 1;
                    else if (right > second)
                        low = mid + 1;
                    else
                        return static_cast<int16_t>(U16(pairs + 2 + 4 * mid + 2));
                }
            } else if (format == 2) {
                const int first = GlyphClass(table + U16(table + 8), left);
                const int second = GlyphClass(table + U16(table + 10), right);
                const int firstCount = static_cast<int>(U16(table + 12)), secondCount = static_cast<int>(U16(table + 14));
                if (first < 0 || first >= firstCount || second < 0 || second >= secondCount) return 0;
                // The matrix is stored row by row, one row per first class. With 5 second classes,
                // first 2 and second 3 give cell 13, at byte 16 + 26 = 42. Even a 0 found here
                // ends the search.
                return static_cast<int16_t>(U16(table + 16 + 2 * (static_cast<size_t>(first) * secondCount + second)));
            } else {
                return 0;
            }
        }
    }
    return 0;
}
