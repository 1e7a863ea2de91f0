#pragma once
// The autoplay's visit of the shop and the settings (--visit-screens), made once from the start panel
// before the first level: open the shop, unlock a locked skin through the rewarded video, select it, close;
// open the settings, switch sound off and on again, close. The bot closes the video's card itself.
#include <nlohmann/json.hpp>

#include <functional>

class Button;

class ScreenTour {
public:
    // Rewarded videos asked for before the tour gives the unlock up (an unfilled or declined video).
    static constexpr int UNLOCK_TRIES = 3;

    // Presses a button as a person does: false while it waits for the button to settle, true once tapped.
    using Tap = std::function<bool(Button*)>;

    // True while the tour still has steps; the bot then plays normally.
    bool Busy() const { return _step != Step::Done; }
    // Takes the next step while the start panel is open; true while the tour goes on.
    bool Advance(const Tap& tap);
    // Adds what the tour did to the run's report: the skin selected and the sound switch's last state.
    void Report(nlohmann::ordered_json& report) const;

private:
    enum class Step {
        OpenShop,
        Unlock,
        Select,
        CloseShop,
        OpenSettings,
        SoundOff,
        SoundOn,
        CloseSettings,
        Done
    };
    bool UnlockOrSelect(const Tap& tap);

    Step _step = Step::OpenShop;
    int _skin = 0; // the skin the tour unlocks and selects
    int _unlockTries = 0;
    int _selected = 0;
    bool _soundSwitched = false;
};
