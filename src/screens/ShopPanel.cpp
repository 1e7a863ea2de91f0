/*
 * Fills the shop with one button per skin and keeps the outline, the locked look and the chosen
 * skin in step with GameFlow. Init copies the buttons first and attaches the handlers second,
 * because the handlers are attached by walking the list that the copying filled. A tap comes back
 * as a skin id, is looked up in that list, changes the button and is then passed on to GameFlow.
 * The widgets must be set before Init, which reads them straight away.
 */
#include "screens/ShopPanel.h"

#include "ads/IronSourceAdsManager.h"
#include "game/GameFlow.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "screens/PanelTween.h"
#include "screens/UIController.h"

#include <string>

namespace {
// Falls back to the button's own image when there is no "Preview" child. The result can still be
// null, so callers check it.
Image* PreviewOf(Button* select) {
    GameObject* preview = select->Object().FindChild("Preview");
    return preview ? preview->GetComponent<Image>() : select->Object().GetComponent<Image>();
}
} // namespace

void ShopPanel::Init() {
    StoreDefaultData();
    AddEventToButton();
}

void ShopPanel::StoreDefaultData() {
    const std::vector<Skin>& skins = GameFlow::ListOfSkin();
    _listOfSkinButton.clear();
    // _selected will point into this vector, so nothing may be added once that pointer is set at
    // the end.
    _listOfSkinButton.reserve(skins.size());
    int current = -1;
    for (const Skin& skin : skins) {
        GameObject* copy = Object().GetScene().Instantiate(_w.skinButton, &_w.skinSelectTrans->Object());
        copy->name = "Skin Button " + std::to_string(skin.idSkin);
        Button* select = copy->GetComponent<Button>();
        GameObject* first = copy->ChildCount() > 0 ? copy->Child(0) : nullptr;
        Button* unlock = first ? first->GetComponent<Button>() : nullptr;
        // Stops the loop instead of skipping one skin: the copies share one template, so the next
        // would lack the same button. The half-made copy is destroyed first.
        if (!select || !unlock) {
            Log::Info("Shop: the skin button template has no select or unlock button; no skins shown");
            Object().GetScene().Destroy(copy);
            break;
        }
        // The list has not grown yet, so its size is this card's index: 0 for the first skin.
        PlaceInGrid(copy->GetComponent<RectTransform>(), static_cast<int>(_listOfSkinButton.size()),
                    static_cast<int>(skins.size()));
        if (Image* preview = PreviewOf(select)) preview->SetSprite(skin.imagePreview);
        _listOfSkinButton.emplace_back(skin.idSkin, select, unlock);
        ShowLocked(_listOfSkinButton.back(), !skin.isUnlock);
        // The first match wins if two skins share an id.
        if (current < 0 && skin.idSkin == GameFlow::CurrentSkinId())
            current = static_cast<int>(_listOfSkinButton.size()) - 1;
    }
    if (_listOfSkinButton.empty()) return;
    if (current < 0) {
        // A saved id that no skin carries (an edited save, or a shorter list than the one it was won
        // in): the shop shows the first skin, which the remote wears (GameFlow::ChangeSkin), and
        // the saved choice stays until the player picks one, like the unlocks beyond the list.
        Log::Info("Shop: the saved skin " + std::to_string(GameFlow::CurrentSkinId()) +
                  " is not in the skin list; showing skin " + std::to_string(_listOfSkinButton[0].id));
        current = 0;
    }
    // The skin in use is always selectable, whatever its unlock flag says.
    ShowLocked(_listOfSkinButton[current], false);
    SetSelectOutLinePos(_listOfSkinButton[current].selectButton->Object().GetComponent<RectTransform>());
    _selected = &_listOfSkinButton[current];
}

// Works in offsets from the container's centre. With 5 skins in a 900 by 1120 area there are 2
// rows and cells of 300 by 560; index 3 is row 1, column 0 of a row of two, so x is -150 and y is
// -280.
void ShopPanel::PlaceInGrid(RectTransform* rect, int index, int count) const {
    if (!rect) return;
    const Vec2 area = _w.skinSelectTrans->Size();
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    // A count of zero gives zero rows, and the division then uses 1 instead.
    const Vec2 cell(area.x / COLUMNS, area.y / static_cast<float>(rows > 0 ? rows : 1));
    const int row = index / COLUMNS;
    const int column = index % COLUMNS;
    // A short last row is centred under the full ones.
    const int inRow = row == rows - 1 ? count - row * COLUMNS : COLUMNS;
    const float x = (column - (inRow - 1) * 0.5f) * cell.x;
    const float y = ((rows - 1) * 0.5f - row) * cell.y;
    rect->SetAnchor(Vec2(0.5f));
    rect->SetAnchoredPosition(Vec2(x, y));
}

// Changes only the look and the tap response; the unlock itself is recorded by
// GameFlow::UnlockSkin.
void ShopPanel::ShowLocked(const SkinButton& button, bool locked) {
    button.selectButton->SetInteractable(!locked);
    button.unlockButton->Object().SetActive(locked);
    Image* preview = PreviewOf(button.selectButton);
    if (!preview) return;
    const float tint = locked ? LOCKED_TINT : 1.0f;
    preview->SetColor(Color(tint, tint, tint, 1.0f));
    // The padlock lies over the picture, so it is the picture's child.
    if (GameObject* padlock = preview->Object().FindChild("Lock")) padlock->SetActive(locked);
}

void ShopPanel::AddEventToButton() {
    _w.closeButton->AddListener([] {
        UIController::CloseShopPanel();
        // Undoes the RemoteRotate(false) that the start panels call when they open the shop.
        GameFlow::RemoteRotate(true);
    });
    for (const SkinButton& b : _listOfSkinButton) {
        // The handlers keep the id, not a pointer into the list, and look the button up again when
        // they run.
        const int id = b.id;
        b.selectButton->AddListener([this, id] { SelectSkin(id); });
        b.unlockButton->AddListener([this, id] {
            if (!IronSourceAdsManager::Instance) return;
            IronSourceAdsManager::Instance->ShowReward([this, id](bool rewarded) {
                // A video that ends without a reward leaves the skin locked.
                if (rewarded) UnlockSkin(id);
            });
        });
    }
}

void ShopPanel::SelectSkin(int id) {
    SkinButton* b = GetSkinButton(id);
    if (!b) return;
    SetSelectOutLinePos(b->selectButton->Object().GetComponent<RectTransform>());
    _selected = b;
    GameFlow::ChangeSkin(id);
}

// Unlocking does not select: the player still taps the skin to wear it.
void ShopPanel::UnlockSkin(int id) {
    SkinButton* b = GetSkinButton(id);
    if (!b) return;
    ShowLocked(*b, false);
    GameFlow::UnlockSkin(id);
}

SkinButton* ShopPanel::GetSkinButton(int id) {
    for (SkinButton& b : _listOfSkinButton)
        if (b.id == id) return &b;
    return nullptr;
}

void ShopPanel::SetSelectOutLinePos(RectTransform* parent) {
    if (!parent || !_w.selectOutlineTrans) return;
    // The outline keeps its own scale: the window may be scaling in when a skin is chosen.
    _w.selectOutlineTrans->Object().SetParent(&parent->Object(), false);
    // The offset counts from the new parent, so it is zeroed after the move to centre the outline
    // on the card.
    _w.selectOutlineTrans->SetAnchoredPosition(Vec2(0.0f));
}

void ShopPanel::ShowPanel() {
    UIPanel::ShowPanel();
    ShowAnimation();
}

void ShopPanel::ShowAnimation() {
    PanelTween::ScaleIn(_w.panelRectTrans, SCALE_TIME, Ease::OutBack);
}

void ShopPanel::ClosePanel() {
    // Stops the scale-in first, so that closing within its half second leaves no tween running on
    // a closed window.
    Tweens::Kill(_w.panelRectTrans);
    UIPanel::ClosePanel();
}
