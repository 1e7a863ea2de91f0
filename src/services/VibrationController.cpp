/*
 * Puts the game's pulses behind one saved switch. Awake publishes the instance and loads the
 * switch, and the static calls then work through that instance. Each pulse asks VibrateState
 * first, and turning the switch on or off writes it to the store at once.
 */
#include "services/VibrationController.h"

#include "game/PrefsSettings.h"
#include "services/Vibration.h"

VibrationController* VibrationController::vibrationController = nullptr;

void VibrationController::Awake() {
    vibrationController = this;
    LoadVibrateSetting();
}

void VibrationController::OnDestroy() {
    // If another controller has woken since, the pointer is already that one's and must stay.
    if (vibrationController == this) vibrationController = nullptr;
}

void VibrationController::LoadVibrateSetting() {
    // Absent means on; so does a stored value that is no boolean, which is then stored soundly.
    _vibrateState = PrefsSettings::GetBoolOrStore(VIBRATE_SETTING, true);
}

void VibrationController::SaveVibrateSetting() {
    PrefsSettings::SetBool(VIBRATE_SETTING, _vibrateState);
}

bool VibrationController::VibrateState() {
    // False without an instance too, so the pulse methods may use the pointer once this has
    // returned true.
    return vibrationController && vibrationController->_vibrateState;
}

void VibrationController::VibrateShort() {
    if (VibrateState()) Vibration::Vibrate(static_cast<int64_t>(vibrationController->shortVibration));
}

void VibrationController::VibrateLong() {
    if (VibrateState()) Vibration::Vibrate(static_cast<int64_t>(vibrationController->longVibration));
}

void VibrationController::VibrateTap() {
    if (VibrateState()) Vibration::Vibrate(static_cast<int64_t>(vibrationController->tapVibration));
}

void VibrationController::TurnOnVibrate() {
    if (!vibrationController) return;
    vibrationController->_vibrateState = true;
    vibrationController->SaveVibrateSetting();
}

void VibrationController::TurnOffVibrate() {
    if (!vibrationController) return;
    vibrationController->_vibrateState = false;
    vibrationController->SaveVibrateSetting();
}

void VibrationController::OnOffVibrate() {
    // Without an instance this takes the second branch, where TurnOnVibrate returns at once.
    if (VibrateState())
        TurnOffVibrate();
    else
        TurnOnVibrate();
}
