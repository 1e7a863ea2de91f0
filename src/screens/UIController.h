#pragma once
// The one screen controller: owns the panels of the screen layer, the loading screen and the transition
// cover, decides which panel shows after each game event, and offers one static show and close per panel.
#include "platform/Component.h"
#include "platform/Math.h"

#include <functional>
#include <vector>

class Graphic;
class Image;
class RectTransform;
class UIPanel;
class StartPanel;
class GamePlayPanel;
class WinPanel;
class LosePanel;
class TutorialPanel;
class StartSurvivalPanel;
class GamePlaySurvivalPanel;
class ResultSurvivalPanel;
class PauseCover;
class GameObject;

class UIController : public Component {
public:
    // The single instance; set when the component is created.
    static UIController* uIController;

    // Scene wiring: the widgets the layout built. Panels not built yet may stay null.
    struct Widgets {
        Image* loadScreen = nullptr;
        StartPanel* startPanel = nullptr;
        GamePlayPanel* gamePlayPanel = nullptr;
        WinPanel* winPanel = nullptr;
        LosePanel* losePanel = nullptr;
        UIPanel* shopPanel = nullptr;
        UIPanel* settingPanel = nullptr;
        TutorialPanel* tutorialPanel = nullptr;
        StartSurvivalPanel* startSurvivalPanel = nullptr;
        GamePlaySurvivalPanel* gamePlaySurvivalPanel = nullptr;
        ResultSurvivalPanel* resultSurvivalPanel = nullptr;
        RectTransform* transitionRectTrans = nullptr;
        // A clear full-screen picture over the screens that swallows taps while a screen comes or goes.
        GameObject* tapShield = nullptr;
        PauseCover* pauseCover = nullptr;
    };
    void SetWidgets(const Widgets& widgets) { _w = widgets; }
    const Widgets& GetWidgets() const { return _w; }

    static constexpr float LOADING_HOLD_TIME = 2.5f;
    static constexpr float LOADING_FADE_TIME = 1.0f;
    static constexpr float WIN_PANEL_DELAY = 0.8f;
    static constexpr float TRANSITION_TRAVEL = 2000.0f;
    static constexpr float TRANSITION_SLIDE_TIME = 0.5f;
    static constexpr float TRANSITION_COVER_TIME = 1.2f;
    // A main screen that has just opened takes no tap for this long (real seconds): a second tap meant
    // for the screen that left lands on nothing.
    static constexpr float SCREEN_ARRIVAL_TIME = 0.4f;
    static constexpr float COVER_GRACE_TIME = 0.25f;

    // Start-up of the screen layer; called once by the game's start sequence.
    void Init();
    // The start-up fade; called first in the start sequence.
    void ShowLoadingScreen();
    void UpdateBossHealth(float currentHealth, float maxHealth);

    static void ShowStartPanel();
    static void CloseStartPanel();
    static void ShowGamePlayPanel();
    static void CloseGamePlayPanel();
    static void ShowWinPanel();
    static void CloseWinPanel();
    static void ShowLosePanel();
    static void CloseLosePanel();
    static void ShowShopPanel();
    static void CloseShopPanel();
    static void ShowSettingPanel();
    static void CloseSettingPanel();
    static void ShowStartSurvivalPanel();
    static void CloseStartSurvivalPanel();
    static void ShowGamePlaySurvivalPanel();
    static void CloseGamePlaySurvivalPanel();
    static void ShowResultSurvivalPanel();
    static void CloseResultSurvivalPanel();
    static void ShowTransitionImage();
    static void CloseTransitionImage();
    // Counts the main panels shown (start, play, win, lose and the survival three): work begun for one
    // screen (a delayed win panel, a rewarded skip) keeps the count it began with and does nothing once
    // a later screen has replaced it, so two main panels never show at once.
    static int MainFlow() { return _mainFlow; }
    // No tap reaches the screens, the remote or the world for this many real seconds from now (a longer
    // block already running is kept).
    static void BlockTaps(float seconds);
    static bool TapsBlocked();
    // A level or a survival run is on screen (its play overlay is open).
    static bool RunOnScreen();

    // Slides the cover in, runs callback (may be empty) while the screen is covered, slides it out.
    static void TransitionImage(std::function<void()> callback);
    // The survival run's score on its overlay.
    static void SurvivalScoreUpdate(int score);
    // The run's final score on the result screen, which raises the best score when it is beaten.
    static void ResultEndScore(int score);
    // A new survival run: its result offers the continue again.
    static void ResetContinueButtonOfResultPanel();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowTapShield(bool shown);
    static void CloseHints();
    void InitPanel();
    void FirstTimeOpenGame();
    void StartGameUI();
    void LoseGameUI();
    void WinGameUI();
    void StartSurvivalUI();
    void EndSurvivalUI();
    Routine TransitionRoutine(std::function<void()> callback);
    void SetLoadAlpha(float alpha);

    static const Widgets& Wired();
    static void Show(UIPanel* panel);
    static void ShowMain(UIPanel* panel);
    static int _mainFlow;
    static void Close(UIPanel* panel);

    Widgets _w;
    Vec2 _transitionAnPos{0.0f};
    double _tapsBlockedUntil = 0.0;      // unscaled seconds
    double _transitionEndsAt = 0.0;      // unscaled seconds
    std::vector<Graphic*> _loadGraphics; // the loading image and its art, faded together
};
