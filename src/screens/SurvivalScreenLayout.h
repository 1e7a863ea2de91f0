#pragma once
// Builds the three survival screens on the screen layer's canvas: the survival title screen, the run's
// overlay with the first-run warning, and the result screen.
#include "screens/UIController.h"

class GameObject;
class Scene;

class SurvivalScreenLayout {
public:
    // Adds the panels under canvas and wires them into w.
    static void Build(Scene& scene, GameObject* canvas, UIController::Widgets& w);
};
