/*
 * Works out where a UI rectangle lies by climbing to its canvas and refining the placement parent
 * by parent on the way back. Nothing is cached, so a query reflects the current anchors and scales
 * at the cost of the whole climb. Without a canvas above, the position and size delta are used as
 * they are.
 */
#include "platform/RectTransform.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"

namespace {
// The placement of an object's rectangle: its canvas's root, or its parent's placement refined.
bool PlacementOf(const GameObject& object, UiPlacement& out) {
    // The climb ends at the nearest canvas, whose own RectTransform is not applied.
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        out = canvas->RootPlacement();
        return true;
    }
    const GameObject* parent = object.Parent();
    if (!parent || !PlacementOf(*parent, out)) return false;
    // An object without a RectTransform passes its parent's placement on unchanged.
    if (const auto* rect = object.GetComponent<RectTransform>()) out = rect->PlaceIn(out);
    return true;
}
} // namespace

void RectTransform::Place(const Vec2& anchor, const Vec2& position, const Vec2& size, const Vec2& pivot) {
    _anchorMin = _anchorMax = anchor;
    _pivot = pivot;
    _anchoredPosition = position;
    _sizeDelta = size;
}

void RectTransform::Stretch(float margin) {
    _anchorMin = Vec2(0.0f);
    _anchorMax = Vec2(1.0f);
    _pivot = Vec2(0.5f);
    _anchoredPosition = Vec2(0.0f);
    // The negative delta takes the margin off both sides: 10 in a parent 200 wide leaves 180.
    _sizeDelta = Vec2(-2.0f * margin);
}

UiPlacement RectTransform::PlaceIn(const UiPlacement& parent) const {
    const UiRect& p = parent.local;
    const Vec2 a0 = p.min + _anchorMin * p.size;
    const Vec2 a1 = p.min + _anchorMax * p.size;
    const Vec2 size = (a1 - a0) + _sizeDelta;
    // With a parent from -100 to 100, anchors 0 and 1, a centered pivot and a delta of -20, the
    // size is 180 and the pivot lands at 0.
    const Vec2 pivotInParent = a0 + (a1 - a0) * _pivot + _anchoredPosition;
    const Vec3& s = Object().LocalScale();
    UiPlacement out;
    out.origin = parent.origin + parent.scale * pivotInParent;
    // The object's own scales affect its contents but not its origin, so press feedback shrinks it
    // around its pivot.
    out.scale = parent.scale * Vec2(s.x, s.y) * _feedbackScale;
    out.local = {-_pivot * size, size};
    return out;
}

Vec2 RectTransform::Size() const {
    UiPlacement p;
    if (PlacementOf(Object(), p)) return p.local.size;
    return _sizeDelta;
}

UiRect RectTransform::CanvasRect() const {
    UiPlacement p;
    if (!PlacementOf(Object(), p)) return {_anchoredPosition - _pivot * _sizeDelta, _sizeDelta};
    return p.CanvasRect();
}

UiRect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetCanvas();
    const UiRect r = CanvasRect();
    if (!canvas) return r;
    return {canvas->CanvasToScreen(r.min), r.size * canvas->ScaleFactor()};
}

Vec2 RectTransform::ScreenCenter() const {
    const Canvas* canvas = GetCanvas();
    const Vec2 c = CanvasRect().Center();
    return canvas ? canvas->CanvasToScreen(c) : c;
}

Canvas* RectTransform::GetCanvas() const { return Object().GetComponentInParent<Canvas>(); }
