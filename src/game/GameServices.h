#pragma once
// What the game flow asks of the parts above game/: the screens, the player and the map loader that
// GameController holds, and the follow-up services of its events (sound, vibration, ads, analytics).
// game/ includes none of them; the app installs the implementation that reaches them (app/AppServices),
// and until it does every operation does nothing, as each service does while it has no instance.
class MapController;
class PlayerController;
class UIController;

class GameServices {
public:
    virtual ~GameServices() = default;

    // The installed services; a stand-in that does nothing when none are.
    static GameServices& Installed();
    // nullptr goes back to the stand-in. The services must outlive every call made through them.
    static void Install(GameServices* services);

    // The main scene's parts, given by the controller's own fields.
    virtual void ShowLoadingScreen(UIController&) {}
    virtual void InitPlayer(PlayerController&) {}
    virtual void InitMaps(MapController&) {}
    virtual void InitScreens(UIController&) {}
    // The survival start screen in place of the start screen.
    virtual void OpenSurvivalStart() {}
    virtual void LoadLevel(MapController&, int /*id*/) {}
    virtual void LoadSurvivalMap(MapController&) {}
    virtual void SetCanRotate(PlayerController&, bool) {}
    virtual void UpdateBossHealth(UIController&, float /*currentHealth*/, float /*maxHealth*/) {}

    // The follow-ups of the game events.
    virtual void PlayLoseSound() {}
    virtual void PlayUnlockSound() {}
    virtual void VibrateShort() {}
    virtual void ShowInterstitial() {}
    virtual void ReleaseSoundsAndMusic() {}
    // Analytics of a level's start; of its win, analytics and attribution.
    virtual void ReportLevelStart(int /*levelId*/) {}
    virtual void ReportLevelWin(int /*levelId*/) {}
};
