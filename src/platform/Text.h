#pragma once
// A text label on its object's rectangle: the game's rounded font at a size in canvas units, aligned in
// the rectangle, with an optional outline and drop shadow. Lines break at '\n' (and at spaces with wrap).
#include "platform/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

class Font;
struct TextStyle;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    Text();
    explicit Text(std::string_view text, float size = 60.0f);
    ~Text() override;

    // Every text label that exists, active or not (to restyle them all at once).
    static const std::vector<Text*>& All();

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    // Writes a whole number without building a string on the heap.
    void SetNumber(int value);
    float FontSize() const { return _size; }
    void SetFontSize(float size) { _size = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool on) { _wrap = on; }
    // Line height as a multiple of the font's own.
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

    // An outline of width canvas units around every glyph (0: none).
    void SetOutline(const Color& color, float width);
    float OutlineWidth() const { return _outlineWidth; }
    const Color& OutlineColor() const { return _outlineColor; }
    // A copy of the text behind it, offset in canvas units (zero offset: none).
    void SetShadow(const Color& color, const Vec2& offset);

    // A text cursor after the last character (an input field blinks it).
    void SetCaret(bool visible) { _caret = visible; }
    bool Caret() const { return _caret; }

    // The font it draws with (the game's font unless set).
    Font& GetFont() const;
    void SetFont(Font* font) { _font = font; }
    // The width and height the text takes at its size, in canvas units.
    Vec2 PreferredSize() const;

    // Everything the drawing needs, colour tinted.
    TextStyle Style() const;
    void AppendMesh(UiMesh& mesh, const UiPlacement& placement) const override;

private:
    std::string _text;
    float _size = 60.0f;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _wrap = false;
    float _lineSpacing = 1.0f;
    Color _outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float _outlineWidth = 0.0f;
    Color _shadowColor{0.0f, 0.0f, 0.0f, 0.4f};
    Vec2 _shadowOffset{0.0f};
    Font* _font = nullptr;
    bool _caret = false;
};
