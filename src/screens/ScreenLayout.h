#pragma once
// Builds the screen layer of the main scene: one canvas with the start, play, win and lose panels and the
// survival screens, the loading screen and the transition cover above them, and the win confetti in front of the camera.
class GameObject;
class Scene;
class TutorialPanel;
class UIController;

class ScreenLayout {
public:
    // Canvas sort orders: the panels above the remote's button hints (so a result screen's dim covers a
    // hint still open), under the loading and transition covers, which stay under the ads.
    static constexpr int PANEL_SORT_ORDER = 200;
    static constexpr int COVER_SORT_ORDER = 900;

    // Builds every widget and returns the controller, wired and awake (its Init runs in the start
    // sequence). camera: where the confetti hangs (may be null); tutorial: the button hints (may be null).
    static UIController* Build(Scene& scene, GameObject* camera, TutorialPanel* tutorial);
};
