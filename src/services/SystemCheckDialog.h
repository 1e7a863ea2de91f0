#pragma once
// The offline dialog of SystemCheck: a card over the game that says the device is offline, that the
// game carries on by itself once it is back, and, where the platform has them, opens the network settings.
class GameObject;
class Scene;

class SystemCheckDialog {
public:
    static constexpr const char* NAME = "InternetDialog";
    static constexpr const char* SETTINGS_BUTTON = "WifiSettingsButton";
    // Above the screens, below the advertisement cards.
    static constexpr int SORT_ORDER = 800;

    // Builds the dialog, inactive, as a root object with its own canvas.
    static GameObject* Build(Scene& scene);
};
