#pragma once
// Something a canvas draws on its object's rectangle: the base of Image and Text.
#include "platform/Component.h"
#include "platform/Math.h"

class RectTransform;
class UiMesh;
struct UiPlacement;

class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    // A multiplier a button puts on its graphic (pressed, not interactable).
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }
    Color DrawColor() const { return _color * _tint; }
    // Whether the pointer can hit it; a label on a button usually cannot.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    RectTransform* Rect() const;
    // Appends this graphic's quads for its placement on the canvas.
    virtual void AppendMesh(UiMesh& mesh, const UiPlacement& placement) const = 0;

private:
    Color _color{1.0f};
    Color _tint{1.0f};
    bool _raycastTarget = true;
};
