#pragma once
// A canvas's active objects with their placements, parents before children: draw order forwards,
// hit order backwards.
#include "platform/RectTransform.h"

#include <vector>

class Canvas;
class GameObject;

struct UiNode {
    GameObject* object;
    UiPlacement placement;
};

// Fills out (cleared first) with the active objects of the canvas's tree.
void CollectUiNodes(const Canvas& canvas, std::vector<UiNode>& out);
