#pragma once
// The root of a UI tree. Its children's rectangles lay out in canvas units that scale with the screen:
// the scale blends (in log space) between fitting the reference width and the reference height.
// Canvases draw in sort order, the highest on top, and the top one gets the pointer first.
// Screen points are pixels with the origin at the bottom left, as Input reports them.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"

#include <vector>

class Graphic;
class Selectable;

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    const Vec2& ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(const Vec2& r) { _reference = r; }
    // 0 follows the screen width, 1 the screen height, between: a blend.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m) { _match = MathUtil::Clamp01(m); }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);

    // Screen pixels per canvas unit at the current screen size.
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    Vec2 Size() const;
    // The canvas's own placement: the whole canvas, pivot in the middle.
    UiPlacement RootPlacement() const;
    Vec2 CanvasToScreen(const Vec2& canvasPoint) const;
    Vec2 ScreenToCanvas(const Vec2& screenPoint) const;

    // The screen size every canvas lays out for (Screen's size).
    static Vec2 ScreenSize();
    // Every live canvas, sorted by sort order (then by creation).
    static const std::vector<Canvas*>& All();

    // The top-most graphic that takes the pointer at a screen point (pixels, origin bottom left), or null.
    static Graphic* Raycast(const Vec2& screenPoint);
    // The button or input field the top-most graphic belongs to (it may not be interactable), or null.
    static Selectable* SelectableAt(const Vec2& screenPoint);
    // True when a UI graphic covers the point, so a tap there is not for the world.
    static bool PointerOverUi(const Vec2& screenPoint) { return Raycast(screenPoint) != nullptr; }

protected:
    void Awake() override;

private:
    Vec2 _reference{1080.0f, 1920.0f};
    float _match = 0.0f;
    int _sortOrder = 0;
    uint64_t _serial = 0;
};
