/*
 * Keeps the awakened canvases in one list sorted by sort order and finds the graphic under a
 * screen point. Pixels and canvas units are tied by one scale factor, worked out from the current
 * screen size at each call, so a resize needs no update here. Raycast walks the list from its end,
 * letting the highest order win, and SelectableAt climbs from the graphic hit to the control that
 * holds it.
 */
#include "platform/Canvas.h"

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Selectable.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <cmath>

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

// Raycast passes this one buffer for each canvas in turn, so its nodes must not be kept across
// calls.
std::vector<UiNode>& HitScratch() {
    static std::vector<UiNode> nodes = [] {
        std::vector<UiNode> v;
        v.reserve(1024);
        return v;
    }();
    return nodes;
}

void SortRegistry() {
    std::vector<Canvas*>& all = Registry();
    // Stable, so canvases of equal order keep their places; the later of them is hit first.
    std::stable_sort(all.begin(), all.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
}

// Nodes and their components are walked backwards. A rectangle without an enabled raycast target
// lets the point through to the nodes before it.
Graphic* TopGraphicAt(const std::vector<UiNode>& nodes, const Vec2& point) {
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
        if (!n->placement.CanvasRect().Contains(point)) continue;
        const auto& components = n->object->Components();
        for (auto c = components.rbegin(); c != components.rend(); ++c) {
            auto* g = dynamic_cast<Graphic*>(c->get());
            if (g && g->Enabled() && g->RaycastTarget()) return g;
        }
    }
    return nullptr;
}
} // namespace

Canvas::Canvas() : _serial(NextSerial()) {}

Canvas::~Canvas() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Canvas::Awake() {
    auto& all = Registry();
    // SetSortOrder may have run before the canvas was listed, so the sort is repeated here.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    SortRegistry();
    UiEvents::Attach(Object().GetScene().GetEngine());
}

void Canvas::SetSortOrder(int order) {
    _sortOrder = order;
    SortRegistry();
}

float Canvas::ScaleFactor() const {
    const Vec2 screen = ScreenSize();
    if (_reference.x <= 0 || _reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // The two ratios blend as logarithms: twice the width and half the height at match 0.5 give 1
    // and -1, hence scale 1, where a plain average gives 1.25.
    const float w = std::log2(screen.x / _reference.x);
    const float h = std::log2(screen.y / _reference.y);
    return std::exp2(MathUtil::Lerp(w, h, _match));
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

UiPlacement Canvas::RootPlacement() const {
    const Vec2 size = Size();
    UiPlacement p;
    // The origin is the canvas's middle, counted from its corner; the local rectangle runs from
    // minus half to plus half around it.
    p.origin = size * 0.5f;
    p.local = {-size * 0.5f, size};
    return p;
}

Vec2 Canvas::CanvasToScreen(const Vec2& c) const {
    const float s = ScaleFactor();
    return c * s;
}

Vec2 Canvas::ScreenToCanvas(const Vec2& p) const {
    const float s = ScaleFactor();
    return p / s;
}

Vec2 Canvas::ScreenSize() {
    // At least one pixel a side, so Size never divides by a zero scale.
    return Vec2(static_cast<float>(std::max(Screen::Width(), 1)), static_cast<float>(std::max(Screen::Height(), 1)));
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

Graphic* Canvas::Raycast(const Vec2& screenPoint) {
    const auto& all = Registry();
    for (auto c = all.rbegin(); c != all.rend(); ++c) {
        if (!(*c)->IsActiveAndEnabled()) continue;
        CollectUiNodes(**c, HitScratch());
        if (Graphic* g = TopGraphicAt(HitScratch(), (*c)->ScreenToCanvas(screenPoint))) return g;
    }
    return nullptr;
}

Selectable* Canvas::SelectableAt(const Vec2& screenPoint) {
    Graphic* g = Raycast(screenPoint);
    return g ? g->Object().GetComponentInParent<Selectable>() : nullptr;
}
