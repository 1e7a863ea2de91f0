/*
 * Moves a small state machine through the shop and the settings, one call of Advance at a time.
 * The steps look at the state of the game first and tap only while the wanted state is not there
 * yet, so a tap that was still waiting is simply tried again on the next call. UnlockOrSelect
 * handles the two skin steps and keeps its chosen skin between calls. Once the step is Done, Busy
 * turns false and Advance has nothing more to do.
 */
#include "app/ScreenTour.h"

#include "game/GameFlow.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "screens/SettingPanel.h"
#include "screens/ShopPanel.h"
#include "screens/StartPanel.h"
#include "screens/UIController.h"
#include "services/AudioController.h"

#include <string>

namespace {
bool Open(const UIPanel* panel) {
    return panel && panel->Object().ActiveInHierarchy();
}

bool Shown(Button* button) {
    return button && button->CanAct();
}
} // namespace

bool ScreenTour::Advance(const Tap& tap) {
    UIController* ui = UIController::uIController;
    if (!ui) {
        // Ending the tour here keeps Busy from staying true for good when there is no interface to
        // visit.
        _step = Step::Done;
        return false;
    }
    const UIController::Widgets& w = ui->GetWidgets();
    // The cast gives null both for a missing panel and for one of another type, so the check below
    // covers both. UnlockOrSelect relies on it and repeats the shop cast unchecked.
    auto* shop = dynamic_cast<ShopPanel*>(w.shopPanel);
    auto* setting = dynamic_cast<SettingPanel*>(w.settingPanel);
    if (!shop || !setting || !w.startPanel) {
        Log::Info("Autoplay: no shop or settings screen to visit");
        _step = Step::Done;
        return false;
    }
    switch (_step) {
    case Step::OpenShop:
        if (Open(shop)) {
            _step = Step::Unlock;
            return true;
        }
        tap(w.startPanel->GetWidgets().shopButton);
        return true;
    case Step::Unlock:
    case Step::Select:
        return UnlockOrSelect(tap);
    case Step::CloseShop:
        if (!Open(shop)) {
            _step = Step::OpenSettings;
            return true;
        }
        tap(shop->GetWidgets().closeButton);
        return true;
    case Step::OpenSettings:
        if (Open(setting)) {
            _step = Step::SoundOff;
            return true;
        }
        tap(w.startPanel->GetWidgets().settingButton);
        return true;
    case Step::SoundOff:
    case Step::SoundOn: {
        const bool wanted = _step == Step::SoundOn;
        // The flag demands at least one tap even if sound was off from the start. In that case the
        // taps turn it on, off and on again, so the tour leaves sound on whichever way it began.
        if (AudioController::SoundState() == wanted && _soundSwitched) {
            _step = wanted ? Step::CloseSettings : Step::SoundOn;
            return true;
        }
        if (tap(setting->GetWidgets().soundButton)) _soundSwitched = true;
        return true;
    }
    case Step::CloseSettings:
        if (!Open(setting)) {
            _step = Step::Done;
            return false;
        }
        tap(setting->GetWidgets().closeButton);
        return true;
    case Step::Done:
        break;
    }
    return false;
}

bool ScreenTour::UnlockOrSelect(const Tap& tap) {
    auto* shop = dynamic_cast<ShopPanel*>(UIController::uIController->GetWidgets().shopPanel);
    const std::vector<SkinButton>& buttons = shop->ListOfSkinButton();
    // Zero means no skin is chosen yet. The choice is made once and kept, because after the unlock
    // a new search would move on to another locked skin.
    if (_skin == 0) {
        // The first locked skin; with none locked, the first one not in use.
        for (const SkinButton& b : buttons)
            if (Shown(b.unlockButton)) {
                _skin = b.id;
                break;
            }
        for (const SkinButton& b : buttons)
            if (_skin == 0 && b.id != GameFlow::CurrentSkinId()) _skin = b.id;
        if (_skin == 0) {
            _step = Step::CloseShop;
            return true;
        }
    }
    const SkinButton* skin = nullptr;
    for (const SkinButton& b : buttons)
        if (b.id == _skin) skin = &b;
    if (Shown(skin->unlockButton)) {
        // The limit is read before tapping: after three counted taps, an unlock button that can
        // still be used ends the attempt, and _selected stays 0.
        if (_unlockTries >= UNLOCK_TRIES) {
            Log::Info("Autoplay: skin " + std::to_string(_skin) + " stayed locked after " +
                      std::to_string(UNLOCK_TRIES) + " rewarded videos");
            _step = Step::CloseShop;
            return true;
        }
        // A tap made (not only waited for) asks for one video.
        if (tap(skin->unlockButton)) ++_unlockTries;
        return true;
    }
    _step = Step::Select;
    // Success is read from the game's current skin and not from the tap, so the select button is
    // tapped on later calls until the change shows.
    if (GameFlow::CurrentSkinId() == _skin) {
        _selected = _skin;
        Log::Info("Autoplay: skin " + std::to_string(_skin) + " selected");
        _step = Step::CloseShop;
        return true;
    }
    tap(skin->selectButton);
    return true;
}

void ScreenTour::Report(nlohmann::ordered_json& report) const {
    // Zero here means that no selection was confirmed.
    report["skinSelected"] = _selected;
    report["soundOn"] = AudioController::SoundState();
}
