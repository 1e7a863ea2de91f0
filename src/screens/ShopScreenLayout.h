#pragma once
// Builds the shop and the settings windows on the screen layer's canvas: each a candy window over a
// dim that opens over the start panels.
#include "screens/UIController.h"

class GameObject;
class Scene;

class ShopScreenLayout {
public:
    // Adds the two panels under canvas and wires them into w.
    static void Build(Scene& scene, GameObject* canvas, UIController::Widgets& w);
};
