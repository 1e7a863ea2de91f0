#include "platform/Text.h"

#include "platform/Font.h"
#include "platform/RectTransform.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cstdio>

namespace {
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
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    uint32_t cp = b & (0x3F >> extra);
    for (; extra > 0 && i < s.size(); --extra) {
        const auto c = static_cast<unsigned char>(s[i]);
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
        if (maxWidth > 0 && width > maxWidth && lastSpace != std::string_view::npos && lastSpace > lineStart) {
            out.push_back({lineStart, lastSpace, Advance(font, s, lineStart, lastSpace)});
            lineStart = lastSpace + 1;
            lastSpace = std::string_view::npos;
            width = Advance(font, s, lineStart, i);
        }
    }
    out.push_back({lineStart, s.size(), width});
}

float Horizontal(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float Vertical(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
} // namespace

Text::Text() = default;

Text::Text(std::string_view text, float size) : _text(text), _size(size) {}

void Text::SetText(std::string_view text) {
    if (_text != text) _text.assign(text.data(), text.size());
}

void Text::SetNumber(int value) {
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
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

Vec2 Text::PreferredSize() const {
    const Font& font = GetFont();
    if (!font.Loaded()) return Vec2(0.0f);
    const float k = _size / font.BakeSize();
    auto& lines = LineScratch();
    float wrapWidth = 0.0f;
    if (_wrap)
        if (const RectTransform* rect = Rect()) wrapWidth = rect->Size().x / k;
    BreakLines(font, _text, wrapWidth, lines);
    float width = 0.0f;
    for (const Line& l : lines) width = std::max(width, l.width);
    const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * _lineSpacing;
    const float height = (font.Ascent() - font.Descent()) + lineHeight * (lines.size() - 1);
    return Vec2(width, height) * k;
}

void Text::AppendMesh(UiMesh& mesh, const UiPlacement& placement) const {
    Font& font = GetFont();
    const Color color = DrawColor();
    if (color.a <= 0.0f || !font.Loaded() || !font.EnsureAtlas()) return;
    const UiRect rect = placement.CanvasRect();
    const Vec2 k = placement.scale * (_size / font.BakeSize()); // canvas units per bake pixel
    if (k.x <= 0 || k.y <= 0) return;

    auto& lines = LineScratch();
    BreakLines(font, _text, _wrap ? rect.size.x / k.x : 0.0f, lines);
    const float lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * _lineSpacing * k.y;
    const float blockHeight = (font.Ascent() - font.Descent()) * k.y + lineHeight * (lines.size() - 1);
    const float blockTop = rect.min.y + blockHeight + (rect.size.y - blockHeight) * Vertical(_alignment);

    // The outline reaches outward by its width; the field is ON_EDGE at the glyph edge, 0 at the spread.
    const float outlineBake = _outlineWidth / k.x;
    const float edge = _outlineWidth > 0 ? std::clamp(0.5f - 0.5f * outlineBake / font.Spread(), 0.02f, 0.5f) : 0.5f;
    const auto edgeByte = static_cast<uint8_t>(edge * 255.0f);
    const uint32_t mainColor = UiMesh::Pack(color);
    const uint32_t outline = UiMesh::Pack(_outlineWidth > 0 ? Color(Vec3(_outlineColor), _outlineColor.a * color.a)
                                                            : Color(Vec3(color), 0.0f));
    const bool shadow = _shadowOffset != Vec2(0.0f) && _shadowColor.a > 0;
    const uint32_t shadowColor = UiMesh::Pack(Color(Vec3(_shadowColor), _shadowColor.a * color.a));

    Vec2 caret(rect.min.x, blockTop - font.Ascent() * k.y);
    auto emit = [&](Vec2 offset, uint32_t fill, uint32_t outer) {
        float baseline = blockTop - font.Ascent() * k.y;
        for (const Line& line : lines) {
            float x = rect.min.x + (rect.size.x - line.width * k.x) * Horizontal(_alignment);
            uint32_t prev = 0;
            for (size_t i = line.begin; i < line.end;) {
                const uint32_t cp = NextCodepoint(_text, i);
                const Font::Glyph& g = font.Find(cp);
                if (prev) x += font.Kerning(prev, cp) * k.x;
                prev = cp;
                if (g.size.x > 0) {
                    const Vec2 p0 = Vec2(x, baseline) + g.offset * k + offset;
                    mesh.Quad(p0, p0 + g.size * k, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, fill,
                              UiShade::Glyph, outer, edgeByte);
                }
                x += g.advance * k.x;
            }
            caret = Vec2(x, baseline);
            baseline -= lineHeight;
        }
    };
    if (shadow) emit(_shadowOffset * placement.scale, shadowColor, shadowColor);
    emit(Vec2(0.0f), mainColor, outline);
    if (_caret) {
        const Vec2 uv = SpriteAtlas::Default().WhiteUv();
        const float w = std::max(2.0f, _size * 0.07f) * placement.scale.x;
        mesh.Quad(caret + Vec2(w * 0.5f, font.Descent() * k.y), caret + Vec2(w * 1.5f, font.Ascent() * k.y), uv, uv,
                  mainColor);
    }
}
