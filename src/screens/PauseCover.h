#pragma once
// The cover of a paused run: when the app loses focus while a level or a survival run is played, the
// game stands still under it, and it stays after focus comes back (a resume ad shows over it) until the
// player taps it to go on.
#include "platform/Component.h"

class Button;
class GameObject;
class Scene;

class PauseCover : public Component {
public:
    // Over the screens and their covers, under the ads.
    static constexpr int SORT_ORDER = 930;
    static constexpr const char* NAME = "PauseCover";

    static PauseCover* Build(Scene& scene);

    bool Paused() const;
    // The player's tap on the cover: play goes on.
    void GoOn();
    Button* GoOnButton() const { return _goOn; }

protected:
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    GameObject* _cover = nullptr;
    Button* _goOn = nullptr;
};
