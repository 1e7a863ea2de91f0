/*
 * Shows the sound and vibration settings as switch sprites and passes taps on to the services that
 * hold them. Init needs the widgets set, since it draws both switches and adds the listeners;
 * after that, each tap flips the service first and then redraws from its new state. The window
 * pops in on each show.
 */
#include "screens/SettingPanel.h"

#include "game/GameFlow.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Tween.h"
#include "screens/PanelTween.h"
#include "screens/UIController.h"
#include "services/AudioController.h"
#include "services/VibrationController.h"

void SettingPanel::Init() {
    StoreDefaultData();
    AddEventToButton();
}

void SettingPanel::StoreDefaultData() {
    ShowSwitch(_w.soundButton, AudioController::SoundState());
    ShowSwitch(_w.vibrateButton, VibrationController::VibrateState());
}

void SettingPanel::ShowSwitch(Button* button, bool on) const {
    // A button without an Image keeps its look, while its setting still flips.
    if (Image* image = button->Object().GetComponent<Image>())
        image->SetSprite(on ? _w.onImage : _w.offImage);
}

void SettingPanel::AddEventToButton() {
    _w.closeButton->AddListener([] {
        UIController::CloseSettingPanel();
        GameFlow::RemoteRotate(true);
    });
    _w.soundButton->AddListener([this] { OnOffSound(); });
    _w.vibrateButton->AddListener([this] { OnOffVibrate(); });
}

void SettingPanel::OnOffSound() {
    // One switch for sound and music: each flips its own, so they stay together.
    AudioController::OnOffSound();
    AudioController::OnOffMusic();
    // Reading the sound state is enough, as music was flipped along with it.
    ShowSwitch(_w.soundButton, AudioController::SoundState());
}

void SettingPanel::OnOffVibrate() {
    VibrationController::OnOffVibrate();
    ShowSwitch(_w.vibrateButton, VibrationController::VibrateState());
}

void SettingPanel::ShowPanel() {
    UIPanel::ShowPanel();
    ShowAnimation();
}

void SettingPanel::ShowAnimation() {
    PanelTween::ScaleIn(_w.panelRectTrans, SCALE_TIME, Ease::OutBack);
}

void SettingPanel::ClosePanel() {
    // Stops a pop-in that is still running; the next show starts again from scale 0, so a
    // half-grown window does not carry over.
    Tweens::Kill(_w.panelRectTrans);
    UIPanel::ClosePanel();
}
