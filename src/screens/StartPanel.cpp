/*
 * Runs the title screen: it slides the four buttons in, shows the current level and turns taps
 * into calls to GameFlow and UIController. Init stores where the layout put the buttons, and each
 * showing slides them from an offset back to those places. Closing stops the slides before the
 * base class closes the panel. The test-level input is optional, and its text is checked before it
 * reaches GameFlow.
 */
#include "screens/StartPanel.h"

#include "game/GameFlow.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "screens/PanelTween.h"
#include "screens/UIController.h"

#include <optional>
#include <string>

namespace {
// A whole decimal number, optionally signed, and nothing else.
std::optional<int> ParseDecimal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Refuses a lone sign and more than nine digits. Nine digits reach at most 999999999, which
    // fits an int, so std::stoi below cannot overflow. Leading zeros count as digits.
    if (i == text.size() || text.size() - i > 9) return std::nullopt;
    // std::stoi would accept "12abc" as 12, so every character is checked first.
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    return std::stoi(text);
}
} // namespace

void StartPanel::Init() {
    StoreDefaultData();
    AddEventToButton();
    // Applies a choice that may have been made before Init.
    SetTestLevelInputShown(_testInputShown);
}

void StartPanel::StoreDefaultData() {
    _startRectTrans = _w.startButton->Object().GetComponent<RectTransform>();
    _settingRectTrans = _w.settingButton->Object().GetComponent<RectTransform>();
    _shopRectTrans = _w.shopButton->Object().GetComponent<RectTransform>();
    _survivalRectTrans = _w.survivalButton->Object().GetComponent<RectTransform>();
    // Read before any slide has run. Taken in the middle of one, these would be wrong resting
    // places for later showings.
    _startAnPos = _startRectTrans->AnchoredPosition();
    _settingAnPos = _settingRectTrans->AnchoredPosition();
    _shopAnPos = _shopRectTrans->AnchoredPosition();
    _survivalAnPos = _survivalRectTrans->AnchoredPosition();
}

void StartPanel::AddEventToButton() {
    _w.startButton->AddListener([] { GameFlow::StartGameEvent(); });
    _w.survivalButton->AddListener([] {
        // The mode changes before the panels do, so the survival panel reads its best score after
        // the switch.
        UIController::TransitionImage([] {
            GameFlow::GoToSurvivalMode();
            UIController::CloseStartPanel();
            UIController::ShowStartSurvivalPanel();
        });
    });
    _w.shopButton->AddListener([] {
        UIController::ShowShopPanel();
        GameFlow::RemoteRotate(false);
    });
    _w.settingButton->AddListener([] {
        UIController::ShowSettingPanel();
        GameFlow::RemoteRotate(false);
    });
    // The submitted text is ignored because TestLevel reads the field itself.
    if (_w.inputField) _w.inputField->SetOnSubmit([this](const std::string&) { TestLevel(); });
}

void StartPanel::ShowPanel() {
    UIPanel::ShowPanel();
    ShowButtonAnimation();
}

void StartPanel::ClosePanel() {
    HideButtonAnimation();
    UIPanel::ClosePanel();
}

void StartPanel::ShowButtonAnimation() {
    // The slide changes only y, so the 0 given as x stays: the start and survival buttons belong
    // at x 0. The sideways slides pass the stored y for the same reason.
    PanelTween::SlideY(_startRectTrans, Vec2(0, -200), _startAnPos.y, ANIMATION_TIME, Ease::OutQuart);
    PanelTween::SlideX(_settingRectTrans, Vec2(-100, _settingAnPos.y), _settingAnPos.x, ANIMATION_TIME,
                       Ease::OutQuart);
    PanelTween::SlideX(_shopRectTrans, Vec2(200, _shopAnPos.y), _shopAnPos.x, ANIMATION_TIME, Ease::OutQuart);
    PanelTween::SlideY(_survivalRectTrans, Vec2(0, -400), _survivalAnPos.y, ANIMATION_TIME, Ease::OutQuart);
    UpdateLevelText();
}

// Leaves the buttons wherever they are; the next showing starts from its own offsets.
void StartPanel::HideButtonAnimation() {
    Tweens::Kill(_startRectTrans);
    Tweens::Kill(_settingRectTrans);
    Tweens::Kill(_shopRectTrans);
    Tweens::Kill(_survivalRectTrans);
}

void StartPanel::UpdateLevelText() {
    _w.levelText->SetText("Level " + std::to_string(GameFlow::CurrentLevelId()));
}

void StartPanel::SetTestLevelInputShown(bool shown) {
    _testInputShown = shown;
    if (_w.inputField) _w.inputField->Object().SetActive(shown);
}

void StartPanel::TestLevel() {
    std::optional<int> level = ParseDecimal(_w.inputField->GetText());
    // Level ids start at 1: anything else changes nothing.
    if (!level || *level < 1) {
        // Logs at most 20 characters and leaves the typed text in the field.
        Log::Info("Test level \"" + _w.inputField->GetText().substr(0, 20) + "\" is no level id");
        return;
    }
    GameFlow::TestLevel(*level);
    // The label is otherwise refreshed only when the panel is shown.
    UpdateLevelText();
    _w.inputField->SetText("");
}
