/*
 * Builds screen widgets by creating an object, giving it a rectangle and then adding image, text
 * or button components. The larger recipes are made from Widget, FullScreen, Picture and Label, so
 * a change in one of these shows on the screens that use them. Nothing is kept between calls; the
 * scene and the parent come in with each one.
 */
#include "screens/ScreenWidgets.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace ScreenWidgets {
GameObject* Widget(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 position,
                   Vec2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, position, size);
    return o;
}

GameObject* FullScreen(Scene& scene, const char* name, GameObject* parent) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

Image* Picture(GameObject* o, const char* sprite, bool takesPointer) {
    Image* image = o->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(takesPointer);
    return image;
}

// Outline and shadow grow with the font: size 150 gets an outline of 18 and a shadow 12 units
// down. The text ignores the pointer, so a tap on a caption reaches the button under it.
Text* Label(GameObject* o, std::string_view text, float size, const Color& color) {
    Text* t = o->AddComponent<Text>(text, size);
    t->SetColor(color);
    t->SetOutline(INK, size * 0.12f);
    t->SetShadow(Color(INK.r, INK.g, INK.b, 0.35f), Vec2(0, -size * 0.08f));
    t->SetRaycastTarget(false);
    return t;
}

void FitLabelWidth(Text* label, float width) {
    // The outline counts on both sides. Text 476 wide with an outline of 12 has 500 of ink; for a
    // width of 400, k is 0.8, so a font of 100 becomes 80 and the outline 9.6.
    const float ink = label->PreferredSize().x + 2.0f * label->OutlineWidth();
    // Text that fits is never enlarged, and an empty width leaves before the division.
    if (ink <= width || ink <= 0.0f) return;
    const float k = width / ink;
    label->SetFontSize(label->FontSize() * k);
    label->SetOutline(label->OutlineColor(), label->OutlineWidth() * k);
}

Button* WideButton(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                   const char* sprite, const char* icon, std::string_view caption) {
    GameObject* o = Widget(scene, name, parent, anchor, position, size);
    Picture(o, sprite, true);
    Button* button = o->AddComponent<Button>();
    const float iconSize = size.y * 0.55f;
    Picture(Widget(scene, "Icon", o, Vec2(0.0f, 0.5f), Vec2(size.y * 0.55f, 6), Vec2(iconSize)), icon);
    // The caption takes the pill right of the icon, short of the round end, and shrinks to fit it.
    const float left = size.y * 0.55f + iconSize * 0.5f + size.y * 0.06f;
    // For a 640 by 210 button, left is 115.5 + 57.75 + 12.6 = 185.85 and right is 640 - 42 = 598,
    // so the caption gets 412.15 units.
    const float right = size.x - size.y * 0.2f;
    Text* label = Label(Widget(scene, "Caption", o, Vec2(0.0f, 0.5f), Vec2((left + right) * 0.5f, 6),
                               Vec2(right - left, size.y)),
                        caption, size.y * 0.4f, WHITE);
    FitLabelWidth(label, right - left);
    return button;
}

Button* RoundButton(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 position,
                    float size, const char* sprite, const char* icon) {
    GameObject* o = Widget(scene, name, parent, anchor, position, Vec2(size));
    Picture(o, sprite, true);
    Button* button = o->AddComponent<Button>();
    Picture(Widget(scene, "Icon", o, Vec2(0.5f), Vec2(0, 5), Vec2(size * 0.6f)), icon);
    return button;
}

Image* Dim(Scene& scene, GameObject* panel, float alpha) {
    // Call it before adding the panel's other widgets, or it will cover them.
    Image* dim = FullScreen(scene, "Dim", panel)->AddComponent<Image>();
    dim->SetColor(Color(INK.r, INK.g, INK.b, alpha));
    return dim;
}

} // namespace ScreenWidgets
