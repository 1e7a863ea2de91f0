#pragma once
// A layout rectangle on a UI object: anchors in the parent rectangle, a pivot, an anchored position and
// a size delta, in canvas units (y up, origin at the canvas's lower left). The object's local scale (x, y)
// scales the rectangle and everything below it around the pivot.
#include "platform/Component.h"
#include "platform/Math.h"

class Canvas;

// An axis-aligned rectangle: lower-left corner and size.
struct UiRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// Where a rectangle's local space lands on the canvas: canvas = origin + scale * local.
struct UiPlacement {
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};
    UiRect local; // the rectangle around the pivot, unscaled

    UiRect CanvasRect() const { return {origin + scale * local.min, scale * local.size}; }
};

class RectTransform : public Component {
public:
    const Vec2& AnchorMin() const { return _anchorMin; }
    const Vec2& AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(const Vec2& a) { _anchorMin = a; }
    void SetAnchorMax(const Vec2& a) { _anchorMax = a; }
    // Both anchors at one point of the parent (0,0 lower left; 1,1 upper right).
    void SetAnchor(const Vec2& a) { _anchorMin = _anchorMax = a; }
    const Vec2& Pivot() const { return _pivot; }
    void SetPivot(const Vec2& p) { _pivot = p; }
    // The pivot's offset from the anchors' reference point.
    const Vec2& AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const Vec2& p) { _anchoredPosition = p; }
    // Size beyond the distance between the anchors (with equal anchors: the size itself).
    const Vec2& SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vec2& s) { _sizeDelta = s; }

    // Anchored at a point with a fixed size: the usual button or icon.
    void Place(const Vec2& anchor, const Vec2& position, const Vec2& size, const Vec2& pivot = Vec2(0.5f));
    // Fills the parent, inset by a margin on every side.
    void Stretch(float margin = 0.0f);

    // The rectangle's size in its own (unscaled) units.
    Vec2 Size() const;
    // The rectangle on its canvas, in canvas units, after every parent's scale.
    UiRect CanvasRect() const;
    // The rectangle in screen pixels (origin bottom left, as Input reports the pointer).
    UiRect ScreenRect() const;
    // The screen point at the rectangle's centre: where a finger taps it.
    Vec2 ScreenCenter() const;
    // The canvas this rectangle belongs to, or null when none is above it.
    Canvas* GetCanvas() const;

    // Placement inside a parent placed at parent (a canvas or a rectangle).
    UiPlacement PlaceIn(const UiPlacement& parent) const;
    // A short-lived extra scale on top of the object's own (a button squashes while pressed).
    void SetFeedbackScale(float s) { _feedbackScale = s; }
    float FeedbackScale() const { return _feedbackScale; }

private:
    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _anchoredPosition{0.0f};
    Vec2 _sizeDelta{100.0f};
    float _feedbackScale = 1.0f;
};
