#pragma once
// A text label carried by a 3D object (the press count on the remote's power button): drawn over the
// picture where the object's position projects through the main camera, in the game's font, scaled
// with distance.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Text.h"

#include <string>
#include <string_view>

class UiMesh;

class WorldText : public Component {
public:
    WorldText();
    ~WorldText() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    void SetOutline(const Color& color, float width) { _outlineColor = color; _outlineWidth = width; }
    // Height in screen pixels at the reference distance from the camera (on a 1920-pixel-high screen).
    void SetSize(float pixels, float referenceDistance = 1.0f) { _size = pixels; _referenceDistance = referenceDistance; }
    float Size() const { return _size; }
    // Offset from the object's origin, in the object's space.
    void SetLocalOffset(const Vec3& offset) { _offset = offset; }

    // Where the label's centre lands (screen pixels, origin bottom left) and its pixel height; false
    // when there is no main camera or the label is behind it.
    bool ScreenPlacement(Vec2& screenPoint, float& pixelSize) const;

    // Appends every active world label (screen pixels, origin bottom left).
    static void AppendAll(UiMesh& mesh);

private:
    std::string _text;
    Color _color{1.0f};
    Color _outlineColor{0.18f, 0.14f, 0.34f, 1.0f};
    float _outlineWidth = 4.0f;
    float _size = 64.0f;
    float _referenceDistance = 1.0f;
    Vec3 _offset{0.0f};
};
