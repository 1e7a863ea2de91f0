#pragma once
// The offline dialog of SystemCheck: a card over the game that says the device is offline, what goes on
// without a network (play and saving do; ads and their rewards do not, events wait) and, where the
// platform has them, opens the network settings.
class GameObject;
class Scene;

class SystemCheckDialog {
public:
    static constexpr const char* NAME = "InternetDialog";
    static constexpr const char* SETTINGS_BUTTON = "WifiSettingsButton";
    // Above the screens, below the advertisement cards.
    static constexpr int SORT_ORDER = 800;
    // What holds while offline: the game and its saves go on on the device, no ad loads (so no video
    // reward), and what the game reports waits until the network is back.
    static constexpr const char* HINT =
        "You can keep playing: your progress is saved on this device. Video rewards come back once you are online.";

    // Builds the dialog, inactive, as a root object with its own canvas.
    static GameObject* Build(Scene& scene);
};
