/*
 * Turns a UTF-8 string and a style into glyph quads or into a size. Measuring and drawing both
 * break the text into lines in bake pixels, the units of the font's metrics, and scale the result
 * by size / BakeSize. They share one static line buffer, so a list of lines holds only until the
 * next BreakLines, and the code must stay on one thread. A Text holds the settings, stays in a
 * registry while it lives, and packs a fresh TextStyle for each measurement or mesh.
 */
#include "platform/Text.h"

#include "platform/ui/TextMesh.h"

#include "platform/Font.h"
#include "platform/RectTransform.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cstdio>

namespace {
// A half-open byte range [begin, end) of the text; the '\n' or space that ended the line is
// outside it.
struct Line {
    size_t begin;
    size_t end;
    float width; // bake pixels
};

std::vector<Line>& LineScratch() {
    static std::vector<Line> lines = [] {
        std::vector<Line> v;
        v.reserve(64);
        return v;
    }();
    return lines;
}

// Decodes one UTF-8 code point at i and moves past it; a broken byte reads as '?'.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // The lead byte tells how many continuation bytes follow; -1 marks a stray continuation byte.
    // For 0xC3 0xA9 extra is 1, the mask 0x1F leaves 3, and 3 << 6 | 0x29 gives 0xE9.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    uint32_t cp = b & (0x3F >> extra);
    for (; extra > 0 && i < s.size(); --extra) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The offending byte is not consumed, so the next call decodes it on its own.
        if ((c & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (c & 0x3F);
        ++i;
    }
    return extra == 0 ? cp : '?';
}

float Advance(const Font& font, std::string_view s, size_t begin, size_t end) {
    float width = 0.0f;
    uint32_t prev = 0;
    for (size_t i = begin; i < end;) {
        const uint32_t cp = NextCodepoint(s, i);
        width += font.Find(cp).advance + (prev ? font.Kerning(prev, cp) : 0.0f);
        prev = cp;
    }
    return width;
}

// Splits text into lines at '\n', and at spaces past maxWidth (bake pixels; 0: no wrapping).
void BreakLines(const Font& font, std::string_view s, float maxWidth, std::vector<Line>& out) {
    out.clear();
    size_t lineStart = 0;
    size_t lastSpace = std::string_view::npos;
    float width = 0.0f;
    uint32_t prev = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t at = i;
        const uint32_t cp = NextCodepoint(s, i);
        if (cp == '\n') {
            out.push_back({lineStart, at, width});
            lineStart = i;
            lastSpace = std::string_view::npos;
            width = 0.0f;
            prev = 0;
            continue;
        }
        if (cp == ' ') lastSpace = at;
        width += font.Find(cp).advance + (prev ? font.Kerning(prev, cp) : 0.0f);
        prev = cp;
        // Breaks once the line is too wide, at the last space seen; a word wider than maxWidth
        // stays whole. With advances of 10, no kerning and maxWidth 45, "aa bb" reaches 50 at the
        // last b, giving the line [0, 2) and a new one from byte 3.
        if (maxWidth > 0 && width > maxWidth && lastSpace != std::string_view::npos && lastSpace > lineStart) {
            out.push_back({lineStart, lastSpace, Advance(font, s, lineStart, lastSpace)});
            lineStart = lastSpace + 1;
            lastSpace = std::string_view::npos;
            // The characters after the space are already read, so their width carries over.
            width = Advance(font, s, lineStart, i);
        }
    }
    // Runs for empty text too, so there is at least one line and lines.size() - 1 cannot wrap
    // around.
    out.push_back({lineStart, s.size(), width});
}

// Both rely on anchors numbered row by row from the top left: value 5 is column 2, so 1.0, and row
// 1, so 0.5. The results are the shares of free space left of and below the text.
float Horizontal(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float Vertical(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
} // namespace

Vec2 MeasureText(const TextStyle& style, std::string_view text, float wrapWidth) {
    const Font& font = style.font ? *style.font : Font::Default();
    if (!font.Loaded()) return Vec2(0.0f);
    const float k = style.size / font.BakeSize();
    auto& lines = LineScratch();
    BreakLines(font, text, wrapWidth > 0 ? wrapWidth / k : 0.0f, lines);
    float width = 0.0f;
    for (const Line& l : lines) width = std::max(width, l.width);
    const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * style.lineSpacing;
    // The last line adds no gap below it: with ascent 40, descent -10, gap 5 and spacing 1, three
    // lines take 50 + 55 * 2 = 160.
    const float height = (font.Ascent() - font.Descent()) + lineHeight * (lines.size() - 1);
    return Vec2(width, height) * k;
}

void AppendTextMesh(UiMesh& mesh, const TextStyle& style, std::string_view text, const UiRect& rect, Vec2 scale) {
    Font& font = style.font ? *style.font : Font::Default();
    if (style.color.a <= 0.0f || !font.Loaded() || !font.EnsureAtlas()) return;
    const Vec2 k = scale * (style.size / font.BakeSize()); // target units per bake pixel
    // k.x is a divisor below, for the wrap width and the outline.
    if (k.x <= 0 || k.y <= 0) return;

    auto& lines = LineScratch();
    BreakLines(font, text, style.wrap ? rect.size.x / k.x : 0.0f, lines);
    const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * style.lineSpacing * k.y;
    const float blockHeight = (font.Ascent() - font.Descent()) * k.y + lineHeight * (lines.size() - 1);
    const float blockTop = rect.min.y + blockHeight + (rect.size.y - blockHeight) * Vertical(style.alignment);

    // The field is at the middle value on the glyph's edge and falls to 0 over the spread outside it.
    const float outlineBake = style.outlineWidth / k.x;
    // An outline of 3 bake pixels with a spread of 6 gives 0.25. The lower limit keeps the
    // threshold above 0, the field's value far from a glyph, so a wide outline does not fill the
    // whole quad.
    const float edge =
        style.outlineWidth > 0 ? std::clamp(0.5f - 0.5f * outlineBake / font.Spread(), 0.02f, 0.5f) : 0.5f;
    const auto edgeByte = static_cast<uint8_t>(edge * 255.0f);
    const Color& c = style.color;
    const uint32_t mainColor = UiMesh::Pack(c);
    const uint32_t outline = UiMesh::Pack(style.outlineWidth > 0
                                              ? Color(Vec3(style.outlineColor), style.outlineColor.a * c.a)
                                              : Color(Vec3(c), 0.0f));
    const bool shadow = style.shadowOffset != Vec2(0.0f) && style.shadowColor.a > 0;
    const uint32_t shadowColor = UiMesh::Pack(Color(Vec3(style.shadowColor), style.shadowColor.a * c.a));

    Vec2 caret(rect.min.x, blockTop - font.Ascent() * k.y);
    // Lays down the whole text once, shifted by offset. The caret is stored without the offset and
    // ends up after the last line's last glyph.
    auto emit = [&](Vec2 offset, uint32_t fill, uint32_t outer) {
        float baseline = blockTop - font.Ascent() * k.y;
        for (const Line& line : lines) {
            float x = rect.min.x + (rect.size.x - line.width * k.x) * Horizontal(style.alignment);
            uint32_t prev = 0;
            for (size_t i = line.begin; i < line.end;) {
                const uint32_t cp = NextCodepoint(text, i);
                const Font::Glyph& g = font.Find(cp);
                if (prev) x += font.Kerning(prev, cp) * k.x;
                prev = cp;
                if (g.size.x > 0) {
                    const Vec2 p0 = Vec2(x, baseline) + g.offset * k + offset;
                    // v runs down the atlas while y runs up, so the lower corner takes uvMax.y.
                    mesh.Quad(p0, p0 + g.size * k, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, fill,
                              UiShade::Glyph, outer, edgeByte);
                }
                x += g.advance * k.x;
            }
            caret = Vec2(x, baseline);
            baseline -= lineHeight;
        }
    };
    // Goes first, as later quads cover earlier ones. With an outline the shadow is widened too, so
    // it has the same silhouette.
    if (shadow)
        emit(style.shadowOffset * scale, shadowColor,
             style.outlineWidth > 0 ? shadowColor : UiMesh::Pack(Color(Vec3(style.shadowColor), 0.0f)));
    emit(Vec2(0.0f), mainColor, outline);
    if (style.caret) {
        const Vec2 uv = SpriteAtlas::Default().WhiteUv();
        const float w = std::max(2.0f, style.size * 0.07f) * scale.x;
        mesh.Quad(caret + Vec2(w * 0.5f, font.Descent() * k.y), caret + Vec2(w * 1.5f, font.Ascent() * k.y), uv, uv,
                  mainColor);
    }
}

namespace {
// Labels are not owned here: the constructors add them and the destructor takes them out.
std::vector<Text*>& Registry() {
    static std::vector<Text*> labels;
    return labels;
}
} // namespace

Text::Text() { Registry().push_back(this); }

Text::Text(std::string_view text, float size) : _text(text), _size(size) { Registry().push_back(this); }

Text::~Text() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Text*>& Text::All() { return Registry(); }

void Text::SetText(std::string_view text) {
    if (_text != text) _text.assign(text.data(), text.size());
}

void Text::SetNumber(int value) {
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    // snprintf returns a negative value on failure, which would become a huge size_t; the text is
    // emptied instead.
    SetText(std::string_view(digits, static_cast<size_t>(std::max(n, 0))));
}

void Text::SetOutline(const Color& color, float width) {
    _outlineColor = color;
    _outlineWidth = std::max(0.0f, width);
}

void Text::SetShadow(const Color& color, const Vec2& offset) {
    _shadowColor = color;
    _shadowOffset = offset;
}

Font& Text::GetFont() const { return _font ? *_font : Font::Default(); }

TextStyle Text::Style() const {
    TextStyle s;
    s.font = &GetFont();
    s.size = _size;
    s.alignment = _alignment;
    s.wrap = _wrap;
    s.lineSpacing = _lineSpacing;
    s.color = DrawColor();
    s.outlineColor = _outlineColor;
    s.outlineWidth = _outlineWidth;
    s.shadowColor = _shadowColor;
    s.shadowOffset = _shadowOffset;
    s.caret = _caret;
    return s;
}

Vec2 Text::PreferredSize() const {
    // Without a rect the width is 0, which measures the text without wrapping.
    const RectTransform* rect = _wrap ? Rect() : nullptr;
    return MeasureText(Style(), _text, rect ? rect->Size().x : 0.0f);
}

void Text::AppendMesh(UiMesh& mesh, const UiPlacement& placement) const {
    AppendTextMesh(mesh, Style(), _text, placement.CanvasRect(), placement.scale);
}
