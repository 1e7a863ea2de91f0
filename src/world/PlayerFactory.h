#pragma once
#include "level/FirstPersonView.h"

// The player of the main scene: a capsule mover tagged "Player" on the player's layer, with the main
// camera at eye height as its child (the remote is built under that camera).
class GameObject;
class PlayerController;
class Scene;

class PlayerFactory {
public:
    static constexpr float EYE_HEIGHT = FirstPersonView::EYE_HEIGHT;
    static constexpr float CAPSULE_HEIGHT = 1.8f;
    static constexpr float CAPSULE_RADIUS = 0.4f;

    // Builds the player at the origin and returns its controller; the camera is its child "Main Camera".
    static PlayerController* Create(Scene& scene);
};
