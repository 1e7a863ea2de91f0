#pragma once
// The shop: one button per skin of the remote, each showing the remote in that skin. An unlocked skin is
// selected with a tap; a locked one carries an unlock button that asks for a rewarded video. The outline
// marks the skin in use. The window scales in when shown.
#include "platform/Template.h"
#include "screens/SkinButton.h"
#include "screens/UIPanel.h"

#include <vector>

class Button;
class Image;
class RectTransform;

class ShopPanel : public UIPanel {
public:
    static constexpr float SCALE_TIME = 0.5f;
    // The copies sit in rows of this many in the container.
    static constexpr int COLUMNS = 3;
    // A locked skin's preview is drawn in this tint under its unlock button.
    static constexpr float LOCKED_TINT = 0.55f;

    // Scene wiring: the widgets the layout built. The skin button is a template (the scene copies objects
    // from templates): its root carries the select button and a "Preview" image, its first child the
    // unlock button.
    struct Widgets {
        Button* closeButton = nullptr;
        Template skinButton;
        RectTransform* panelRectTrans = nullptr;
        RectTransform* skinSelectTrans = nullptr;
        RectTransform* selectOutlineTrans = nullptr;
    };
    void SetWidgets(const Widgets& widgets) { _w = widgets; }
    const Widgets& GetWidgets() const { return _w; }

    void Init() override;
    void ShowPanel() override;
    void ClosePanel() override;

    const std::vector<SkinButton>& ListOfSkinButton() const { return _listOfSkinButton; }
    // The skin button the outline sits on (null before Init).
    const SkinButton* Selected() const { return _selected; }

private:
    void StoreDefaultData();
    void AddEventToButton();
    void ShowAnimation();
    void SelectSkin(int id);
    void UnlockSkin(int id);
    SkinButton* GetSkinButton(int id);
    void SetSelectOutLinePos(RectTransform* parent);
    void PlaceInGrid(RectTransform* rect, int index, int count) const;
    static void ShowLocked(const SkinButton& button, bool locked);

    Widgets _w;
    std::vector<SkinButton> _listOfSkinButton;
    const SkinButton* _selected = nullptr;
};
