/*
 * Turns game events into panel changes: Init subscribes the handlers, sets up the wired panels and
 * puts up the start screen, and each handler then closes one main panel and shows the next. The
 * static calls reach the widgets through the single instance. Showing a main panel also raises
 * _mainFlow and blocks taps briefly; the block is a deadline in unscaled time that Update watches
 * to lower the shield. SetWidgets has to come before Init, which reads the panels and the cover's
 * resting place.
 */
#include "screens/UIController.h"

#include "game/Extensions.h"
#include "game/GameFlow.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "screens/GamePlayPanel.h"
#include "screens/GamePlaySurvivalPanel.h"
#include "screens/LosePanel.h"
#include "screens/PanelTween.h"
#include "screens/ResultSurvivalPanel.h"
#include "screens/StartPanel.h"
#include "screens/StartSurvivalPanel.h"
#include "screens/TutorialPanel.h"
#include "screens/UIPanel.h"
#include "screens/WinPanel.h"

#include <algorithm>
#include <vector>

UIController* UIController::uIController = nullptr;
int UIController::_mainFlow = 0;

void UIController::Awake() {
    uIController = this;
}

void UIController::Update() {
    // The shield is lowered by checking the deadline, not by a timer of its own, so a block
    // extended in the meantime keeps it up until the later end.
    if (_w.tapShield && _w.tapShield->ActiveSelf() && !TapsBlocked()) ShowTapShield(false);
    // A cover whose slide was cut short (killed by a later transition) goes anyway once its time is up.
    RectTransform* cover = _w.transitionRectTrans;
    // The slide out normally hides the cover 1.2 + 0.5 = 1.7 seconds after the start. This
    // fallback waits 0.25 seconds longer, to about 1.95, so it does not cut off a slide that is
    // still finishing.
    if (cover && cover->Object().ActiveSelf() && Time::UnscaledNow() > _transitionEndsAt + COVER_GRACE_TIME)
        CloseTransitionImage();
}

void UIController::ShowTapShield(bool shown) {
    if (_w.tapShield) _w.tapShield->SetActive(shown);
}

void UIController::BlockTaps(float seconds) {
    if (!uIController) return;
    double& until = uIController->_tapsBlockedUntil;
    // The later deadline wins, so a short block cannot cut a long one. A transition blocks for 1.7
    // seconds; a screen shown by its callback at 0.5 asks for 0.4 more, which would end at 0.9,
    // and the end stays at 1.7.
    until = std::max(until, Time::UnscaledNow() + static_cast<double>(seconds));
    uIController->ShowTapShield(true);
}

bool UIController::TapsBlocked() {
    return uIController && Time::UnscaledNow() < uIController->_tapsBlockedUntil;
}

bool UIController::RunOnScreen() {
    const UIPanel* runs[] = {Wired().gamePlayPanel, Wired().gamePlaySurvivalPanel};
    // The whole hierarchy counts: a play panel that is active under a switched-off parent is not a
    // run on screen.
    for (const UIPanel* panel : runs)
        if (panel && panel->Object().ActiveInHierarchy()) return true;
    return false;
}

void UIController::OnDestroy() {
    if (uIController != this) return;
    // A later controller (a test's fresh scene) must not reach this one through the static events.
    GameFlow::OnStartGameEvent.Unsubscribe({this, &UIController::StartGameUI});
    GameFlow::UnsubscribeOnLoseGameEvent({this, &UIController::LoseGameUI});
    GameFlow::UnsubscribeOnWinGameEvent({this, &UIController::WinGameUI});
    GameFlow::UnsubscribeOnStartSurvivalEvent({this, &UIController::StartSurvivalUI});
    GameFlow::UnsubscribeOnEndSurvivalEvent({this, &UIController::EndSurvivalUI});
    uIController = nullptr;
}

void UIController::Init() {
    // Each subscription here needs its counterpart in OnDestroy, because the static events outlive
    // this controller and would go on calling it.
    GameFlow::OnStartGameEvent.Subscribe({this, &UIController::StartGameUI});
    GameFlow::SubscribeOnLoseGameEvent({this, &UIController::LoseGameUI});
    GameFlow::SubscribeOnWinGameEvent({this, &UIController::WinGameUI});
    GameFlow::SubscribeOnStartSurvivalEvent({this, &UIController::StartSurvivalUI});
    GameFlow::SubscribeOnEndSurvivalEvent({this, &UIController::EndSurvivalUI});
    // The panels come first because FirstTimeOpenGame already closes them, and WinPanel's close
    // works on the transforms its Init stored.
    InitPanel();
    FirstTimeOpenGame();
}

void UIController::InitPanel() {
    UIPanel* panels[] = {_w.startPanel,         _w.gamePlayPanel,      _w.winPanel,
                         _w.losePanel,          _w.shopPanel,          _w.settingPanel,
                         _w.tutorialPanel,      _w.startSurvivalPanel, _w.gamePlaySurvivalPanel,
                         _w.resultSurvivalPanel};
    for (UIPanel* panel : panels)
        if (panel) panel->Init();
    // Read while the cover still stands where the layout put it. TransitionRoutine moves it, so
    // the resting place could not be read back later.
    if (_w.transitionRectTrans) _transitionAnPos = _w.transitionRectTrans->AnchoredPosition();
}

void UIController::FirstTimeOpenGame() {
    // Every other panel is closed explicitly, so the state after start-up does not depend on which
    // objects the layout left active.
    ShowStartPanel();
    CloseGamePlayPanel();
    CloseLosePanel();
    CloseSettingPanel();
    CloseWinPanel();
    CloseShopPanel();
    CloseStartSurvivalPanel();
    CloseGamePlaySurvivalPanel();
    CloseResultSurvivalPanel();
    CloseTransitionImage();
}

void UIController::StartGameUI() {
    CloseStartPanel();
    ShowGamePlayPanel();
}

void UIController::LoseGameUI() {
    CloseGamePlayPanel();
    ShowLosePanel();
}

void UIController::WinGameUI() {
    // The count is taken before the 0.8 second wait. If it is 5 now and going home raises it to 6,
    // the callback sees the difference and leaves the screens alone.
    const int flow = _mainFlow;
    StartRoutine(Extensions::DelayCallBackByTime(
        [flow] {
            // Left with home or skip during the wait: the start panel that replaced the play panel stays.
            if (flow != _mainFlow) return;
            CloseGamePlayPanel();
            ShowWinPanel();
        },
        WIN_PANEL_DELAY));
}

void UIController::StartSurvivalUI() {
    CloseStartSurvivalPanel();
    ShowGamePlaySurvivalPanel();
}

void UIController::EndSurvivalUI() {
    CloseGamePlaySurvivalPanel();
    ShowResultSurvivalPanel();
}

void UIController::ShowLoadingScreen() {
    Image* load = _w.loadScreen;
    if (!load) return;
    load->Object().SetActive(true);
    _loadGraphics.clear();
    load->Object().GetComponentsInChildren<Graphic>(_loadGraphics, true);
    // The tween reads the alpha of the loading image alone and writes that one value to all
    // gathered graphics, so they share its fade instead of each starting from its own alpha. The
    // hold of 2.5 seconds and the fade of 1 second take the screen away after about 3.5 seconds.
    Tweens::To([load] { return load->Alpha(); }, [this](float a) { SetLoadAlpha(a); }, 0.0f,
               LOADING_FADE_TIME, load)
        .SetEase(Ease::InOutSine)
        .SetDelay(LOADING_HOLD_TIME)
        .OnComplete([load] { load->Object().SetActive(false); });
}

void UIController::SetLoadAlpha(float alpha) {
    // The title art on the loading image fades with it.
    for (Graphic* g : _loadGraphics)
        g->SetAlpha(alpha);
}

void UIController::UpdateBossHealth(float currentHealth, float maxHealth) {
    if (_w.gamePlayPanel) _w.gamePlayPanel->UpdateBossHealthBar(currentHealth, maxHealth);
}

const UIController::Widgets& UIController::Wired() {
    // Before the screens exist (a scene without them) every static show and close does nothing.
    static const Widgets none;
    return uIController ? uIController->_w : none;
}

void UIController::Show(UIPanel* panel) {
    if (panel) panel->ShowPanel();
}

void UIController::ShowMain(UIPanel* panel) {
    // Raised before the panel shows, so code run from ShowPanel already sees the new count. It
    // rises even for a panel that is not wired, while taps are blocked only when there is a panel
    // to protect.
    ++_mainFlow;
    Show(panel);
    if (panel) BlockTaps(SCREEN_ARRIVAL_TIME);
}

void UIController::Close(UIPanel* panel) {
    if (panel) panel->ClosePanel();
}

// A hint left open would print over the result screen's title; the next play screen shows it again.
void UIController::CloseHints() {
    if (Wired().tutorialPanel) Wired().tutorialPanel->CloseTutorial(nullptr);
}

void UIController::ShowStartPanel() {
    ShowMain(Wired().startPanel);
    if (Wired().tutorialPanel) Wired().tutorialPanel->CloseTutorial(nullptr);
}

void UIController::CloseStartPanel() {
    Close(Wired().startPanel);
}

void UIController::ShowGamePlayPanel() {
    ShowMain(Wired().gamePlayPanel);
    // ShowTutorial asks GameFlow for the current level, so the level must be set before this
    // screen opens.
    if (Wired().tutorialPanel) Wired().tutorialPanel->ShowTutorial();
}

void UIController::CloseGamePlayPanel() {
    Close(Wired().gamePlayPanel);
}
void UIController::ShowWinPanel() {
    ShowMain(Wired().winPanel);
    CloseHints();
}
void UIController::CloseWinPanel() {
    Close(Wired().winPanel);
}
void UIController::ShowLosePanel() {
    // This already blocks taps for 0.4 seconds. The second block below can only lengthen that,
    // since BlockTaps keeps the later deadline.
    ShowMain(Wired().losePanel);
    // It opens as a monster arrives, while the player may still be tapping the remote where its skip
    // button lands.
    if (Wired().losePanel) BlockTaps(LosePanel::TAP_GUARD_TIME);
    CloseHints();
}
void UIController::CloseLosePanel() {
    Close(Wired().losePanel);
}
void UIController::ShowShopPanel() {
    // Shop and settings go through Show, not ShowMain: they do not count as a new main screen, so
    // work that waits on the flow count, such as the delayed win panel, stays valid while they
    // open and close.
    Show(Wired().shopPanel);
}
void UIController::CloseShopPanel() {
    Close(Wired().shopPanel);
}
void UIController::ShowSettingPanel() {
    Show(Wired().settingPanel);
}
void UIController::CloseSettingPanel() {
    Close(Wired().settingPanel);
}
void UIController::ShowStartSurvivalPanel() {
    ShowMain(Wired().startSurvivalPanel);
}
void UIController::CloseStartSurvivalPanel() {
    Close(Wired().startSurvivalPanel);
}
void UIController::ShowGamePlaySurvivalPanel() {
    ShowMain(Wired().gamePlaySurvivalPanel);
}
void UIController::CloseGamePlaySurvivalPanel() {
    Close(Wired().gamePlaySurvivalPanel);
}
void UIController::ShowResultSurvivalPanel() {
    ShowMain(Wired().resultSurvivalPanel);
}
void UIController::CloseResultSurvivalPanel() {
    Close(Wired().resultSurvivalPanel);
}

void UIController::SurvivalScoreUpdate(int score) {
    if (GamePlaySurvivalPanel* play = Wired().gamePlaySurvivalPanel) play->UpdateScore(score);
}

void UIController::ResultEndScore(int score) {
    if (ResultSurvivalPanel* result = Wired().resultSurvivalPanel) result->UpdateScore(score);
}

void UIController::ResetContinueButtonOfResultPanel() {
    if (ResultSurvivalPanel* result = Wired().resultSurvivalPanel) result->ResetContinueButton();
}

void UIController::ShowTransitionImage() {
    if (RectTransform* t = Wired().transitionRectTrans) t->Object().SetActive(true);
}

void UIController::CloseTransitionImage() {
    if (RectTransform* t = Wired().transitionRectTrans) t->Object().SetActive(false);
}

void UIController::TransitionImage(std::function<void()> callback) {
    // Without a controller there is nothing to slide, but the callback still runs, so the work
    // that belongs under the cover is not lost.
    if (!uIController) {
        if (callback) callback();
        return;
    }
    uIController->StartRoutine(uIController->TransitionRoutine(std::move(callback)));
}

// The callback is taken by value so that the coroutine's own frame keeps it alive after
// TransitionImage has returned.
Routine UIController::TransitionRoutine(std::function<void()> callback) {
    RectTransform* cover = _w.transitionRectTrans;
    if (!cover) {
        if (callback) callback();
        co_return;
    }
    // From the tap that starts it until the cover has gone, neither screen takes a tap.
    const float whole = TRANSITION_COVER_TIME + TRANSITION_SLIDE_TIME;
    BlockTaps(whole);
    // Update's fallback measures against this time, so each transition must renew it; an old value
    // would let Update close the new cover straight away.
    _transitionEndsAt = Time::UnscaledNow() + static_cast<double>(whole);
    ShowTransitionImage();
    // The cover passes through its resting place from one side to the other. With a resting y of 0
    // it starts at 2000, reaches 0 after 0.5 seconds, stands there until 1.2 and ends at -2000
    // after 1.7.
    const Vec2 home = _transitionAnPos;
    cover->SetAnchoredPosition(Vec2(home.x, home.y + TRANSITION_TRAVEL));
    // On real time: a screen that stands the game still under the cover (the first survival run's
    // warning) must not hold the cover on the screen.
    PanelTween::MoveY(cover, home.y, TRANSITION_SLIDE_TIME, Ease::Linear)
        .SetUnscaled()
        .OnComplete([callback] {
            if (callback) callback();
        });
    // The wait counts from the start of the slide in, not from its end, so about 1.2 - 0.5 = 0.7
    // seconds of full cover remain after the callback for the screens to change.
    co_await WaitRealtime(TRANSITION_COVER_TIME);
    PanelTween::MoveY(cover, home.y - TRANSITION_TRAVEL, TRANSITION_SLIDE_TIME, Ease::Linear)
        .SetUnscaled()
        .OnComplete([] { CloseTransitionImage(); });
}
