#pragma once
// An authoring helper: restyles every text label at once with one font and colour.
#include "platform/Component.h"
#include "platform/Math.h"

class Font;

class ChangeFont : public Component {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    Font* newFont = nullptr; // none keeps the game's font
    // The game's font has one weight and no slant, so the style is kept for the record only.
    FontStyle style = FontStyle::Normal;
    Color colorFont{1.0f};

    // Every text label of the scene, active or not, takes newFont and colorFont.
    void ChangeToNewFont();
};
