#pragma once
// What the desktop ad network puts on screen: a full-screen ad card over the game while an ad shows
// (a rewarded one counts down to its reward) with a close button the player presses, and the banner
// at the bottom. It follows the network's state every frame.
#include "platform/Component.h"

class Button;
class GameObject;
class Scene;
class Text;
class LocalAdNetwork;

class LocalAdView : public Component {
public:
    static constexpr const char* NAME = "LocalAdView";
    // Above the game's screens and dialogs.
    static constexpr int SORT_ORDER = 940;
    // The close button's name, so the autoplay finds it like a player would.
    static constexpr const char* CLOSE_BUTTON = "AdCloseButton";

    // Builds the view once per scene (it survives scene changes).
    static void EnsureIn(Scene& scene);

protected:
    void Update() override;

private:
    static LocalAdNetwork* Network();
    void ShowCountdown(LocalAdNetwork& network);

    GameObject* _card = nullptr;
    Text* _title = nullptr;
    Text* _countdown = nullptr;
    GameObject* _banner = nullptr;
    int _shownSeconds = -1;
    int _shownKind = -1;
};
