#pragma once
// The widget recipes every screen is made of: placed rectangles, sprites, outlined labels, the wide pill
// and round buttons, the dim behind a result, and the palette they share.
#include "platform/Math.h"

#include <string_view>

class Button;
class GameObject;
class Image;
class Scene;
class Text;

namespace ScreenWidgets {
inline const Color INK = MathUtil::Hex(0x2E2457);
inline const Color SUN = MathUtil::Hex(0xFFD23F);
inline const Color ROSE = MathUtil::Hex(0xFF6B8B);
inline const Color WHITE{1.0f};

// An object with a rectangle at position from its anchor in its parent.
GameObject* Widget(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size);
// An object whose rectangle fills its parent.
GameObject* FullScreen(Scene& scene, const char* name, GameObject* parent);
Image* Picture(GameObject* o, const char* sprite, bool takesPointer = false);
// Text with the ink outline and a soft drop shadow.
Text* Label(GameObject* o, std::string_view text, float size, const Color& color);
// Shrinks a label's text (its outline with it) until its ink is no wider than width.
void FitLabelWidth(Text* label, float width);
// A wide pill button with an icon on the left and a thick caption in the room right of it.
Button* WideButton(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                   const char* sprite, const char* icon, std::string_view caption);
// A round button with one icon.
Button* RoundButton(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 position,
                    float size, const char* sprite, const char* icon);
// An ink veil over the whole panel, under its widgets.
Image* Dim(Scene& scene, GameObject* panel, float alpha);
} // namespace ScreenWidgets
