/*
 * Passes the game flow's requests on to the screens, player, maps, sound, vibration, ads and
 * analytics, so that the flow depends on the GameServices interface alone. The object keeps no
 * state: each call works on the reference it is given or on a static service. Install has to run
 * before the flow uses these services.
 */
#include "app/AppServices.h"

#include "ads/FirebaseManager.h"
#include "ads/IronSourceAdsManager.h"
#include "level/PlayerController.h"
#include "screens/UIController.h"
#include "services/AudioController.h"
#include "services/SoundClips.h"
#include "services/VibrationController.h"
#include "world/MapController.h"

void AppServices::Install() {
    // Built on the first call and kept until the program ends, so the pointer handed over stays
    // valid and a repeated call passes the same one.
    static AppServices services;
    GameServices::Install(&services);
}

void AppServices::ShowLoadingScreen(UIController& screens) {
    screens.ShowLoadingScreen();
}

void AppServices::InitPlayer(PlayerController& player) {
    player.Init();
}

void AppServices::InitMaps(MapController& maps) {
    maps.Init();
}

void AppServices::InitScreens(UIController& screens) {
    screens.Init();
}

void AppServices::OpenSurvivalStart() {
    UIController::CloseStartPanel();
    UIController::ShowStartSurvivalPanel();
}

void AppServices::LoadLevel(MapController& maps, int id) {
    // Called for its effect: this is the call that brings in the level with this id.
    maps.CurrentLevel(id);
}

void AppServices::LoadSurvivalMap(MapController& maps) {
    maps.SurvivalMap();
}

void AppServices::SetCanRotate(PlayerController& player, bool status) {
    player.SetCanRotate(status);
}

void AppServices::UpdateBossHealth(UIController& screens, float currentHealth, float maxHealth) {
    screens.UpdateBossHealth(currentHealth, maxHealth);
}

void AppServices::PlayLoseSound() {
    AudioController::PlaySound(SoundClips::Lose, 1.0f, 1.0f);
}

void AppServices::PlayUnlockSound() {
    AudioController::PlaySound(SoundClips::Unlock, 1.0f, 1.0f);
}

void AppServices::VibrateShort() {
    VibrationController::VibrateShort();
}

void AppServices::ShowInterstitial() {
    // Without an ad gateway the request is dropped silently and the flow goes on.
    if (IronSourceAdsManager::Instance) IronSourceAdsManager::Instance->ShowInterstitial();
}

void AppServices::ReleaseSoundsAndMusic() {
    AudioController::ReleaseSounds();
    AudioController::ReleaseMusic();
}

void AppServices::ReportLevelStart(int levelId) {
    FirebaseManager::StartLevelEvent(levelId);
}

void AppServices::ReportLevelWin(int levelId) {
    FirebaseManager::WinLevelEvent(levelId);
    // The gateway gets its own win event when there is one; the Firebase event above is sent
    // either way.
    if (IronSourceAdsManager::Instance) IronSourceAdsManager::Instance->LogAFEvent(levelId);
}
