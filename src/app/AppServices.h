#pragma once
// The game flow's services as the game has them (GameServices): the main scene's screens, player and
// map loader, the sound and vibration services, the ad gateway and analytics. Installed by the app
// before it builds the main scene, and by the tests' engine fixture, so both run the same follow-ups.
#include "game/GameServices.h"

class AppServices : public GameServices {
public:
    // Installs the one instance; calling it again changes nothing.
    static void Install();

    void ShowLoadingScreen(UIController& screens) override;
    void InitPlayer(PlayerController& player) override;
    void InitMaps(MapController& maps) override;
    void InitScreens(UIController& screens) override;
    void OpenSurvivalStart() override;
    void LoadLevel(MapController& maps, int id) override;
    void LoadSurvivalMap(MapController& maps) override;
    void SetCanRotate(PlayerController& player, bool status) override;
    void UpdateBossHealth(UIController& screens, float currentHealth, float maxHealth) override;

    void PlayLoseSound() override;
    void PlayUnlockSound() override;
    void VibrateShort() override;
    void ShowInterstitial() override;
    void ReleaseSoundsAndMusic() override;
    void ReportLevelStart(int levelId) override;
    void ReportLevelWin(int levelId) override;
};
