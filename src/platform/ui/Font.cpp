/*
 * Turns a JSON font index and its atlas picture into tables for looking up glyphs and kerning by
 * code point. Load checks the index and fills the tables but does not read the picture;
 * EnsureAtlas reads it on first need. Both lists must arrive strictly sorted, because the lookups
 * are binary searches and nothing here sorts them. A failed Load empties the tables, after which
 * Find hands out a blank glyph and Kerning 0.
 */
#include "platform/Font.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/render/MipChain.h"
#include "platform/render/TextureFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
// Keeps the trailing slash so that a file name can be appended directly: "fonts/a.json" gives
// "fonts/", and a bare "a.json" gives an empty string.
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Gives nothing both for an absent key and for a value out of range, so callers need one test.
std::optional<float> Number(const nlohmann::json& doc, const char* key, float lowest, float highest) {
    const auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    // FloatWithin takes a single bound, so it gets the larger magnitude of the two ends and the
    // exact range is checked afterwards. For a descent from -512 to 0 the bound is 512, and a
    // value of 100 is then refused for lying above 0.
    const auto v = JsonText::FloatWithin(*it, std::max(-lowest, highest));
    if (!v || *v < lowest || *v > highest) return std::nullopt;
    return v;
}

std::optional<int> Whole(const nlohmann::json& doc, const char* key, int lowest, int highest) {
    const auto it = doc.find(key);
    return it == doc.end() ? std::nullopt : JsonText::WholeWithin(*it, lowest, highest);
}

// Packs a pair so that comparing keys compares left first and then right: (65, 86) becomes 65 *
// 2^32 + 86, below any key whose left is 66. The cast must come before the shift, since shifting a
// 32-bit value by 32 is undefined.
uint64_t PairKey(uint32_t left, uint32_t right) { return (static_cast<uint64_t>(left) << 32) | right; }
} // namespace

// The flag is set before loading, so a font that fails to load is not tried again on later calls;
// they get the same object with empty tables.
Font& Font::Default() {
    static Font font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        font.Load(ContentFolder::File("fonts/Comfortaa-Bold.json"));
    }
    return font;
}

// Common exit for a refused index: it drops whatever was read so far, so no half-filled table is
// left for the lookups. The reason goes to the caller if it passed a string, and to the log
// otherwise.
bool Font::Fail(const std::string& path, const std::string& why, std::string* problem) {
    _glyphs.clear();
    _ascii.clear();
    _kerning.clear();
    if (problem)
        *problem = why;
    else
        Log::Info("Font " + path + " " + why);
    return false;
}

bool Font::Load(const std::string& indexPath, std::string* problem) {
    // The old picture goes first, since EnsureAtlas takes a filled _atlas as current and would
    // pair it with the new index. Clearing the failure flag gives the new picture its own attempt.
    _atlas.clear();
    _atlasLevels.clear();
    _atlasFailed = false;
    std::string readProblem;
    const auto text = Files::ReadText(indexPath, &readProblem);
    if (!text) return Fail(indexPath, readProblem, problem);
    const nlohmann::json doc = JsonText::ParseOrDiscarded(*text);
    if (!doc.is_object()) return Fail(indexPath, "is no JSON object", problem);
    const auto bake = Number(doc, "bakeSize", 8.0f, 256.0f);
    if (!bake) return Fail(indexPath, "has no bakeSize from 8 to 256", problem);
    // With a bakeSize of 64 the limit is 512. It also bounds the glyph offsets, advances and
    // kerning amounts read below.
    const float limit = *bake * 8.0f; // no metric of a sane font comes near this many bake pixels
    const auto spread = Number(doc, "spread", 1.0f, *bake);
    const auto ascent = Number(doc, "ascent", 0.0f, limit), descent = Number(doc, "descent", -limit, 0.0f);
    const auto gap = Number(doc, "lineGap", 0.0f, limit);
    if (!spread || !ascent || !descent || !gap) return Fail(indexPath, "has no spread, ascent, descent or lineGap within bounds", problem);
    // A line far shorter or taller than the bake size is a broken font, not a style.
    if (*ascent - *descent < *bake * 0.25f || *ascent - *descent > *bake * 4.0f)
        return Fail(indexPath, "has a line height outside a quarter to four times its bake size", problem);
    const auto width = Whole(doc, "atlasWidth", 1, TextureFile::MAX_SIDE);
    const auto height = Whole(doc, "atlasHeight", 1, TextureFile::MAX_SIDE);
    if (!width || !height) return Fail(indexPath, "has no atlasWidth and atlasHeight from 1 to 4096", problem);
    const auto atlas = doc.find("atlas");
    if (atlas == doc.end() || !atlas->is_string() || !ContentFolder::StaysInside(atlas->get<std::string>()))
        return Fail(indexPath, "names no atlas beside it", problem);
    // The members are set only once the header has passed its checks, and before ReadGlyphs, which
    // measures boxes against _atlasWidth and _atlasHeight.
    _bakeSize = *bake;
    _spread = *spread;
    _ascent = *ascent;
    _descent = *descent;
    _lineGap = *gap;
    _atlasWidth = *width;
    _atlasHeight = *height;
    _atlasPath = DirectoryOf(indexPath) + atlas->get<std::string>();
    std::string why;
    if (!ReadGlyphs(doc, limit, why) || !ReadKerning(doc, limit, why)) return Fail(indexPath, why, problem);
    return true;
}

// Each glyph is [code point, x, y, w, h, xoff, yoff, advance]: its box in the atlas (w and h 0 for one
// with nothing to draw, such as the space), the box's lower-left corner from the pen and the advance.
bool Font::ReadGlyphs(const nlohmann::json& doc, float limit, std::string& why) {
    const auto glyphs = doc.find("glyphs");
    if (glyphs == doc.end() || !glyphs->is_array() || glyphs->size() > MAX_GLYPHS) {
        why = "has no list of at most " + std::to_string(MAX_GLYPHS) + " glyphs";
        return false;
    }
    _glyphs.clear();
    _glyphs.reserve(glyphs->size());
    const Vec2 atlas(static_cast<float>(_atlasWidth), static_cast<float>(_atlasHeight));
    for (const nlohmann::json& g : *glyphs) {
        // The count of glyphs accepted so far is also the index of the one being read, so messages
        // name its place in the list, from 0.
        const std::string where = "glyph " + std::to_string(_glyphs.size());
        if (!g.is_array() || g.size() != 8) {
            why = "has " + where + " that is no list of 8 numbers";
            return false;
        }
        const auto cp = JsonText::WholeWithin(g[0], static_cast<int>(FIRST), 0x10FFFF);
        const auto x = JsonText::WholeWithin(g[1], 0, _atlasWidth), y = JsonText::WholeWithin(g[2], 0, _atlasHeight);
        const auto w = JsonText::WholeWithin(g[3], 0, MAX_GLYPH_SIDE), h = JsonText::WholeWithin(g[4], 0, MAX_GLYPH_SIDE);
        const auto xoff = JsonText::FloatWithin(g[5], limit), yoff = JsonText::FloatWithin(g[6], limit);
        const auto advance = JsonText::FloatWithin(g[7], limit);
        // The box may touch the atlas edge but not cross it: in an atlas 512 wide, x 500 with w 12
        // passes and w 13 does not. A box with only one side 0 is refused, as it is neither
        // drawable nor blank.
        if (!cp || !x || !y || !w || !h || !xoff || !yoff || !advance || *advance < 0 || *x + *w > _atlasWidth ||
            *y + *h > _atlasHeight || (*w == 0) != (*h == 0)) {
            why = "has " + where + " outside the atlas or its bounds";
            return false;
        }
        // Strictly ascending order also rules out duplicates. Both the table filled below and the
        // binary search in Lookup depend on it.
        if (!_glyphs.empty() && static_cast<uint32_t>(*cp) <= _glyphs.back().codepoint) {
            why = "lists " + where + " out of code point order";
            return false;
        }
        Glyph glyph;
        glyph.offset = Vec2(*xoff, *yoff);
        glyph.size = Vec2(static_cast<float>(*w), static_cast<float>(*h));
        // Pixels become fractions of the atlas: x 128 and w 32 in an atlas 512 wide give u from
        // 0.25 to 0.3125.
        glyph.uvMin = Vec2(static_cast<float>(*x), static_cast<float>(*y)) / atlas;
        glyph.uvMax = Vec2(static_cast<float>(*x + *w), static_cast<float>(*y + *h)) / atlas;
        glyph.advance = *advance;
        _glyphs.push_back({static_cast<uint32_t>(*cp), glyph});
    }
    // Direct index for code points below 128, with -1 for no glyph. The loop can stop at the first
    // larger code point because the list is sorted.
    _ascii.assign(128, -1);
    for (size_t i = 0; i < _glyphs.size() && _glyphs[i].codepoint < 128; ++i)
        _ascii[_glyphs[i].codepoint] = static_cast<int32_t>(i);
    // A font lacking one character of this range is refused as a whole.
    for (uint32_t cp = FIRST; cp <= LAST; ++cp)
        if (_ascii[cp] < 0) {
            why = "lacks the glyph of '" + std::string(1, static_cast<char>(cp)) + "'";
            return false;
        }
    // A copy of the '?' glyph, which Find returns for code points the font lacks.
    _missing = _glyphs[_ascii['?']].glyph;
    return true;
}

// Each pair is [left, right, amount], in order of left then right.
bool Font::ReadKerning(const nlohmann::json& doc, float limit, std::string& why) {
    _kerning.clear();
    const auto pairs = doc.find("kerning");
    // Kerning is optional; without it the table stays empty and Kerning answers 0.
    if (pairs == doc.end()) return true;
    if (!pairs->is_array() || pairs->size() > MAX_KERNING_PAIRS) {
        why = "has no list of at most " + std::to_string(MAX_KERNING_PAIRS) + " kerning pairs";
        return false;
    }
    _kerning.reserve(pairs->size());
    for (const nlohmann::json& p : *pairs) {
        // Each value is read only if the one before it was good, so p is not indexed unless it is
        // a list of three, and a filled amount means that left and right are filled too.
        const auto left = p.is_array() && p.size() == 3 ? JsonText::WholeWithin(p[0], 0, 0x10FFFF) : std::nullopt;
        const auto right = left ? JsonText::WholeWithin(p[1], 0, 0x10FFFF) : std::nullopt;
        const auto amount = right ? JsonText::FloatWithin(p[2], limit) : std::nullopt;
        // The 0 is only a placeholder for a bad pair, which the test below refuses through amount
        // before it looks at the key.
        const uint64_t key = amount ? PairKey(static_cast<uint32_t>(*left), static_cast<uint32_t>(*right)) : 0;
        if (!amount || (!_kerning.empty() && key <= _kerning.back().key)) {
            why = "has kerning pair " + std::to_string(_kerning.size()) + " out of order or bounds";
            return false;
        }
        _kerning.push_back({key, *amount});
    }
    return true;
}

// Cheap to call repeatedly: once the picture is held, or once reading it has failed, it returns at
// once. A repeated failure leaves problem untouched; only the attempt that fails writes it.
bool Font::EnsureAtlas(std::string* problem) {
    if (!_atlas.empty()) return true;
    if (!Loaded() || _atlasFailed) return false;
    std::string why;
    const auto bytes = Files::ReadText(_atlasPath, &why);
    if (bytes && TextureFile::Decode(*bytes, _atlasWidth, _atlasHeight, 1, 1, _atlas, _atlasLevels, why)) {
        // The smaller levels are computed from the decoded picture and replace whatever Decode put
        // in _atlasLevels.
        _atlasLevels = MipChain::Below(_atlas.data(), _atlasWidth, _atlasHeight, 1, MIP_LEVELS);
        return true;
    }
    // Anything left in _atlas would make the next call report success.
    _atlas.clear();
    _atlasLevels.clear();
    // Tried once: the labels then stay undrawn rather than reading the file every frame.
    _atlasFailed = true;
    if (problem)
        *problem = why;
    else
        Log::Info("Font atlas " + _atlasPath + " " + why + "; text is not drawn");
    return false;
}

// Returns null for a code point without a glyph. The pointer leads into _glyphs, so it must not be
// kept across another Load.
const Font::Entry* Font::Lookup(uint32_t codepoint) const {
    if (codepoint < 128) return _ascii.empty() || _ascii[codepoint] < 0 ? nullptr : &_glyphs[_ascii[codepoint]];
    // The search yields the first entry not below the code point, which may be a later one, hence
    // the equality test.
    const auto it = std::lower_bound(_glyphs.begin(), _glyphs.end(), codepoint,
                                     [](const Entry& e, uint32_t cp) { return e.codepoint < cp; });
    return it != _glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

bool Font::Has(uint32_t codepoint) const { return Lookup(codepoint) != nullptr; }

// Always returns a usable glyph: the blank one when nothing is loaded, '?' when the code point is
// missing. Unlike Has, it logs a missing code point, once for each, so text drawn repeatedly does
// not flood the log.
const Font::Glyph& Font::Find(uint32_t codepoint) const {
    static const Glyph none{};
    if (_glyphs.empty()) return none;
    if (const Entry* entry = Lookup(codepoint)) return entry->glyph;
    if (std::find(_reportedMissing.begin(), _reportedMissing.end(), codepoint) == _reportedMissing.end()) {
        _reportedMissing.push_back(codepoint);
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codepoint));
        Log::Info(std::string("Font has no glyph for ") + name + "; drawn as '?'");
    }
    return _missing;
}

// The amount is in bake pixels like the other metrics, and 0 for a pair that is not listed.
float Font::Kerning(uint32_t left, uint32_t right) const {
    if (_kerning.empty()) return 0.0f;
    const uint64_t key = PairKey(left, right);
    const auto it = std::lower_bound(_kerning.begin(), _kerning.end(), key,
                                     [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != _kerning.end() && it->key == key ? it->amount : 0.0f;
}
