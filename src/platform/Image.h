#pragma once
// A sprite (or a plain colour) on its object's rectangle, with alpha and an optional fill.
#include "platform/Graphic.h"
#include "platform/Sprite.h"

#include <string_view>

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    // Horizontal and Vertical grow from the origin side; Radial360 sweeps from the top.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() = default;
    explicit Image(const Sprite* sprite) : _sprite(sprite) {}

    const Sprite* GetSprite() const { return _sprite; }
    // A sliced sprite switches the image to sliced drawing unless it is filled.
    void SetSprite(const Sprite* sprite);
    // The default atlas's sprite of that name (a missing one leaves a plain colour and logs once).
    void SetSprite(std::string_view name);

    Type GetType() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    // Horizontal: false fills from the left, true from the right. Vertical: bottom or top.
    // Radial: false sweeps clockwise, true counter-clockwise.
    bool FillReversed() const { return _fillReversed; }
    void SetFillReversed(bool r) { _fillReversed = r; }
    float FillAmount() const { return _fillAmount; }
    // Kept within [0, 1]; NaN counts as empty.
    void SetFillAmount(float amount);
    // Filled with a given method in one call.
    void SetFilled(FillMethod method, float amount);

    // Keeps the sprite's aspect inside the rectangle (simple and filled images).
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void AppendMesh(UiMesh& mesh, const UiPlacement& placement) const override;

private:
    const Sprite* _sprite = nullptr;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    bool _fillReversed = false;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};
