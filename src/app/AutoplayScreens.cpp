// The bot's way through the screens: the result panels, the start panel and the ads, pressed at their
// buttons' rectangles once they stand still, as a person would.
#include "app/Autoplay.h"

#include "app/ScreenTour.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputInjector.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "screens/LosePanel.h"
#include "screens/PauseCover.h"
#include "screens/StartPanel.h"
#include "screens/UIController.h"
#include "screens/WinPanel.h"

namespace {
constexpr const char* AD_CLOSE_BUTTON = "AdCloseButton";
constexpr float AFTER_TAP = 0.35f;
constexpr int UNLOCK_TRIES = 3;
// A person looks at a screen for a moment before pressing on it.
constexpr float READ_TIME = 0.8f;

bool Shown(Button* button) {
    return button && button->CanAct();
}

bool PanelOpen(const UIPanel* panel) {
    return panel && panel->Object().ActiveInHierarchy();
}

// Text on the ad card that tells the player to wait for the reward.
bool RewardCountingDown(const Button& close) {
    GameObject* card = close.Object().Parent();
    GameObject* countdown = card ? card->FindChild("Countdown") : nullptr;
    Text* text = countdown ? countdown->GetComponent<Text>() : nullptr;
    return text && countdown->ActiveInHierarchy() && text->GetText().rfind("Reward in", 0) == 0;
}
} // namespace

bool Autoplay::TapButton(Button* button) {
    if (!Settled(button)) return true;
    ReleaseDrag();
    Vec2 at = button->Object().GetComponent<RectTransform>()->ScreenCenter();
    InputInjector::Tap(at.x, at.y);
    _watched = nullptr;
    Wait(AFTER_TAP);
    return true;
}
bool Autoplay::Settled(Button* button) {
    // A person waits for a sliding button to stop before pressing it.
    RectTransform* rect = button->Object().GetComponent<RectTransform>();
    const Vec2 at = rect->ScreenCenter();
    const UiRect onScreen = rect->ScreenRect();
    const bool inView = onScreen.min.x >= 0.0f && onScreen.Max().x <= static_cast<float>(Screen::Width()) &&
                        onScreen.min.y >= 0.0f && onScreen.Max().y <= static_cast<float>(Screen::Height());
    if (button != _watched || glm::length(at - _watchedAt) > 0.5f || !inView) {
        _watched = button;
        _watchedAt = at;
        _watchedSince = Time::UnscaledNow();
        return false;
    }
    return Time::UnscaledNow() - _watchedSince >= READ_TIME;
}
bool Autoplay::CloseAnAd() {
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->Object().ActiveInHierarchy()) continue;
        _buttons.clear();
        canvas->Object().GetComponentsInChildren<Button>(_buttons);
        for (Button* button : _buttons) {
            if (button->Object().name != AD_CLOSE_BUTTON || !button->CanAct()) continue;
            if (RewardCountingDown(*button)) return true;
            return TapButton(button);
        }
    }
    // A run paused while the window was away waits for a tap on its cover.
    const PauseCover* pause =
        UIController::uIController ? UIController::uIController->GetWidgets().pauseCover : nullptr;
    if (pause && pause->Paused()) return TapButton(pause->GoOnButton());
    return false;
}
bool Autoplay::PressScreenButton() {
    UIController* ui = UIController::uIController;
    if (!ui) return false;
    const UIController::Widgets& w = ui->GetWidgets();
    if (Image* load = w.loadScreen; load && load->Object().ActiveInHierarchy()) return true;
    if (w.transitionRectTrans && w.transitionRectTrans->Object().ActiveInHierarchy()) return true;
    if (PanelOpen(w.winPanel)) {
        const WinPanel::Widgets& win = w.winPanel->GetWidgets();
        if (Shown(win.unlockButton) && _unlockTries < UNLOCK_TRIES) {
            bool pressing = Settled(win.unlockButton) && !_pendingDone;
            if (pressing) ++_unlockTries;
            return PressResultButton(win.unlockButton);
        }
        if (Shown(win.loseItButton)) return PressResultButton(win.loseItButton);
        if (Shown(win.nextButton)) return PressResultButton(win.nextButton);
        return true;
    }
    if (PanelOpen(w.losePanel)) {
        Button* retry = w.losePanel->GetWidgets().retryButton;
        return Shown(retry) ? PressResultButton(retry) : true;
    }
    if (PanelOpen(w.startPanel)) {
        if (_tour && _tour->Busy() && _tour->Advance([this](Button* b) {
                const bool ready = Settled(b);
                TapButton(b);
                return ready;
            }))
            return true;
        Button* start = w.startPanel->GetWidgets().startButton;
        return Shown(start) ? TapButton(start) : true;
    }
    return false;
}
bool Autoplay::PressResultButton(Button* button) {
    // After the last level the bot stops on its result screen, which is what the run ends on.
    if (_pendingDone) {
        if (Settled(button)) Finish();
        return true;
    }
    return TapButton(button);
}
