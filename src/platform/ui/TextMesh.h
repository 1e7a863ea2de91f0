#pragma once
// Lays out and appends the glyph quads of one text: shared by labels, overlay labels and world text.
#include "platform/RectTransform.h"
#include "platform/Text.h"

#include <string_view>

class Font;
class UiMesh;

struct TextStyle {
    Font* font = nullptr;
    float size = 60.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;
    float lineSpacing = 1.0f;
    Color color{1.0f};
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vec2 shadowOffset{0.0f};
    bool caret = false;
};

// Appends the text aligned in rect (y up), every length multiplied by scale.
void AppendTextMesh(UiMesh& mesh, const TextStyle& style, std::string_view text, const UiRect& rect, Vec2 scale);
// The width and height the text takes at scale 1 (wrapWidth 0: no wrapping).
Vec2 MeasureText(const TextStyle& style, std::string_view text, float wrapWidth);
