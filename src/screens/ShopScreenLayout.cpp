/*
 * Builds the object trees of the shop and settings windows in code. Both start from a full-screen
 * panel and share one window frame with a dim, a ribbon and a close button. Each builder collects
 * the widgets its panel needs in a Widgets struct, adds the panel component and hands the struct
 * over with SetWidgets. Some child names and the order of children matter, because ShopPanel finds
 * parts of a skin card by them.
 */
#include "screens/ShopScreenLayout.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SpriteAtlas.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "screens/ScreenWidgets.h"
#include "screens/SettingPanel.h"
#include "screens/ShopPanel.h"

namespace {
using namespace ScreenWidgets;

// A window over a dim: the candy panel, a ribbon with its title and a round close button at its corner.
GameObject* Window(Scene& scene, GameObject* panel, Vec2 size, std::string_view title, Button** close) {
    Image* dim = Dim(scene, panel, 0.6f);
    dim->SetRaycastTarget(true); // the window is modal: a tap beside it reaches nothing below
    // The window is a sibling of the dim, not its child, so the panel can scale the window in
    // while the dim keeps covering the screen.
    GameObject* window = Widget(scene, "Window", panel, Vec2(0.5f), Vec2(0.0f), size);
    Picture(window, "panel", true);
    // The ribbon and title follow the window's width: 980 gives a ribbon of about 608 and a title
    // box of 588.
    GameObject* ribbon =
        Widget(scene, "Ribbon", window, Vec2(0.5f, 1.0f), Vec2(0.0f, 0.0f), Vec2(size.x * 0.62f, 160));
    Picture(ribbon, "button_pink");
    Label(Widget(scene, "Title", ribbon, Vec2(0.5f), Vec2(0, 8), Vec2(size.x * 0.6f, 140)), title, 96, WHITE);
    *close = RoundButton(scene, "CloseButton", window, Vec2(1.0f), Vec2(-30, -30), 150, "button_circle_red",
                         "icon_close");
    return window;
}

// One skin's card: the select button with the skin's picture; its first child the unlock button (a
// rewarded video), its picture carrying the padlock shown while the skin is locked.
Template SkinButtonTemplate() {
    return Template("Skin Button", [](GameObject& root) {
        Scene& scene = root.GetScene();
        root.AddComponent<RectTransform>()->Place(Vec2(0.5f), Vec2(0.0f), Vec2(280, 500));
        Picture(&root, "button_white", true);
        root.AddComponent<Button>();
        // Has to be the root's first child: ShopPanel takes Child(0) as the unlock button and
        // shows no skins if it finds no button there.
        WideButton(scene, "UnlockButton", &root, Vec2(0.5f, 0.0f), Vec2(0, 78), Vec2(250, 112), "button_yellow",
                   "icon_video", "FREE");
        // ShopPanel looks up "Preview" here and "Lock" below it by name, so renaming either cuts
        // that link.
        GameObject* preview =
            Widget(scene, "Preview", &root, Vec2(0.5f, 1.0f), Vec2(0, -200), Vec2(230, 345));
        // "white" only fills the place until ShopPanel sets the skin's own picture, which keeps
        // its proportions inside the 230 by 345 box.
        Picture(preview, "white")->SetPreserveAspect(true);
        Picture(Widget(scene, "Lock", preview, Vec2(0.5f), Vec2(0, 0), Vec2(120)), "icon_lock");
    });
}

ShopPanel* BuildShop(Scene& scene, GameObject* canvas) {
    GameObject* panel = FullScreen(scene, "ShopPanel", canvas);
    ShopPanel::Widgets w;
    GameObject* window = Window(scene, panel, Vec2(980, 1360), "SHOP", &w.closeButton);
    w.panelRectTrans = window->GetComponent<RectTransform>();
    // Three columns in 900 units give cells 300 wide, leaving 20 between cards of 280. Two rows
    // give cells 560 high for cards of 500.
    w.skinSelectTrans = Widget(scene, "SkinSelect", window, Vec2(0.5f), Vec2(0, -40), Vec2(900, 1120))
                            ->GetComponent<RectTransform>();
    w.skinButton = SkinButtonTemplate();
    // Larger than the 280 by 500 card by 18 units on each side, so the ring frames it; a change to
    // the card's size needs the same change here. ShopPanel later moves the outline from the
    // window onto the selected card.
    GameObject* outline = Widget(scene, "SelectOutline", window, Vec2(0.5f), Vec2(0.0f), Vec2(316, 536));
    Image* ring = Picture(outline, "outline");
    // Slicing keeps the ring's corners from being distorted when it is stretched to the card's
    // tall shape.
    ring->SetType(Image::Type::Sliced);
    Picture(Widget(scene, "Check", outline, Vec2(1.0f), Vec2(-22, -22), Vec2(92)), "button_circle_green");
    Picture(Widget(scene, "Icon", outline->FindChild("Check"), Vec2(0.5f), Vec2(0, 4), Vec2(56)),
            "icon_check");
    w.selectOutlineTrans = outline->GetComponent<RectTransform>();
    ShopPanel* shop = panel->AddComponent<ShopPanel>();
    shop->SetWidgets(w);
    return shop;
}

// A settings row: the setting's icon and name, and its switch.
Button* SwitchRow(Scene& scene, GameObject* window, const char* name, float y, const char* icon,
                  std::string_view caption) {
    GameObject* row = Widget(scene, name, window, Vec2(0.5f), Vec2(0, y), Vec2(760, 170));
    Picture(Widget(scene, "Badge", row, Vec2(0.0f, 0.5f), Vec2(75, 0), Vec2(150)), "button_circle_blue");
    Picture(Widget(scene, "Icon", row->FindChild("Badge"), Vec2(0.5f), Vec2(0, 5), Vec2(90)), icon);
    // The name takes the room between the badge and the switch, its text shrunk to fit it.
    Text* label = Label(Widget(scene, "Caption", row, Vec2(0.0f, 0.5f), Vec2(335, 4), Vec2(330, 120)),
                        caption, 62, WHITE);
    label->SetColor(MathUtil::Hex(0x6A55D8));
    label->SetOutline(WHITE, 0.0f);
    // The same 330 as the caption box above; the two change together. In the 760 wide row the
    // badge ends at 150, the caption spans 170 to 500 and the switch starts at 520.
    FitLabelWidth(label, 330.0f);
    GameObject* toggle = Widget(scene, "Switch", row, Vec2(1.0f, 0.5f), Vec2(-120, 0), Vec2(240, 135));
    // Starts with the "on" picture. SettingPanel receives the sprites for both states through
    // onImage and offImage.
    Picture(toggle, "switch_on", true);
    return toggle->AddComponent<Button>();
}

SettingPanel* BuildSetting(Scene& scene, GameObject* canvas) {
    GameObject* panel = FullScreen(scene, "SettingPanel", canvas);
    SettingPanel::Widgets w;
    GameObject* window = Window(scene, panel, Vec2(900, 760), "SETTINGS", &w.closeButton);
    w.panelRectTrans = window->GetComponent<RectTransform>();
    // The rows lie 240 apart and are 170 high, which leaves 70 between them.
    w.soundButton = SwitchRow(scene, window, "Sound", 110, "icon_sound_on", "SOUND");
    w.vibrateButton = SwitchRow(scene, window, "Vibration", -130, "icon_vibration_on", "VIBRATION");
    w.onImage = SpriteAtlas::Default().Get("switch_on");
    w.offImage = SpriteAtlas::Default().Get("switch_off");
    SettingPanel* setting = panel->AddComponent<SettingPanel>();
    setting->SetWidgets(w);
    return setting;
}

} // namespace

// Sets only these two fields of w and leaves the others as the caller had them.
void ShopScreenLayout::Build(Scene& scene, GameObject* canvas, UIController::Widgets& w) {
    w.shopPanel = BuildShop(scene, canvas);
    w.settingPanel = BuildSetting(scene, canvas);
}
