#include "platform/ui/UiTree.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"

namespace {
void Walk(GameObject& object, const UiPlacement& placement, std::vector<UiNode>& out) {
    out.push_back({&object, placement});
    for (GameObject* child : object.Children()) {
        // A canvas inside another is a root of its own, drawn and hit in its own sort order.
        if (!child->ActiveSelf() || child->IsDestroyed() || child->GetComponent<Canvas>()) continue;
        const auto* rect = child->GetComponent<RectTransform>();
        Walk(*child, rect ? rect->PlaceIn(placement) : placement, out);
    }
}
} // namespace

void CollectUiNodes(const Canvas& canvas, std::vector<UiNode>& out) {
    out.clear();
    if (!canvas.IsActiveAndEnabled()) return;
    Walk(canvas.Object(), canvas.RootPlacement(), out);
}
