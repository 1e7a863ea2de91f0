#pragma once
// The player's vibration switch, kept in the preference store, and the game's short and long pulses.
// One instance lives in the main scene; the static operations act on it and do nothing while there is none.
#include "platform/Component.h"

#include <cstdint>

class VibrationController : public Component {
public:
    static VibrationController* vibrationController;
    static constexpr const char* VIBRATE_SETTING = "Vibrate_Setting";

    // Pulse lengths in milliseconds, set where the scene is built.
    int32_t shortVibration = 0;
    int32_t longVibration = 0;
    // The light tick of a press the remote accepts.
    int32_t tapVibration = 12;

    static bool VibrateState();
    // A short / long pulse when vibration is on.
    static void VibrateShort();
    static void VibrateLong();
    static void VibrateTap();
    static void TurnOnVibrate();
    static void TurnOffVibrate();
    static void OnOffVibrate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadVibrateSetting();
    void SaveVibrateSetting();

    bool _vibrateState = true;
};
