/*
 * Rebuilds the frame's UI mesh from nothing: world labels first, then the active canvases, then
 * overlay labels. Later quads draw over earlier ones, so the order of the calls is the stacking
 * order. Each canvas appends in its own units and is scaled to pixels before the next one starts.
 */
#include "platform/ui/UiFrame.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/OverlayLabel.h"
#include "platform/SpriteAtlas.h"
#include "platform/WorldText.h"
#include "platform/ui/UiTree.h"

namespace {
std::vector<UiNode>& DrawScratch() {
    static std::vector<UiNode> nodes = [] {
        std::vector<UiNode> v;
        v.reserve(1024);
        return v;
    }();
    return nodes;
}

void AppendCanvas(UiMesh& mesh, const Canvas& canvas) {
    auto& nodes = DrawScratch();
    CollectUiNodes(canvas, nodes);
    // Vertices from here on belong to this canvas; scaling from 0 would scale the earlier canvases
    // and world labels again.
    const size_t first = mesh.Vertices().size();
    mesh.WatchForCover(Vec2(0.0f), canvas.Size(), SpriteAtlas::Default().WhiteUv());
    for (const UiNode& node : nodes)
        for (const auto& c : node.object->Components())
            if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->Enabled())
                g->AppendMesh(mesh, node.placement);
    mesh.StopWatchingForCover();
    mesh.Scale(first, canvas.ScaleFactor());
}
} // namespace

void BuildUiFrame(UiMesh& mesh) {
    mesh.Clear();
    // World labels belong to the 3D view: every screen canvas (panels, the loading screen) covers them.
    WorldText::AppendAll(mesh);
    for (const Canvas* canvas : Canvas::All())
        if (canvas->IsActiveAndEnabled()) AppendCanvas(mesh, *canvas);
    OverlayLabel::AppendMesh(mesh, Canvas::ScreenSize().y);
}
