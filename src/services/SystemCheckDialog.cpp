/*
 * Builds the offline dialog as a tree of objects: a root with a canvas, a dimming layer, and a
 * card with icon, title, hint and, where the platform can open the Wi-Fi settings, a button. The
 * tree is returned inactive. Once the root is given to SystemCheck::SetInternetDialog, the check
 * there shows and hides it.
 */
#include "services/SystemCheckDialog.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Network.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/SystemCheck.h"

namespace {
const Color DIM = MathUtil::Hex(0x2B2D42, 0.55f);
const Color CARD = MathUtil::Hex(0xFFFFFF);
const Color INK = MathUtil::Hex(0x4A4E69);
const Color ACCENT = MathUtil::Hex(0xFF7AA8);

GameObject* UiChild(Scene& scene, GameObject* parent, const char* name) {
    GameObject* o = scene.CreateObject(name, parent);
    // The code below fetches the RectTransform of these objects without a null test, which relies
    // on this line.
    o->AddComponent<RectTransform>();
    return o;
}

Text* Label(Scene& scene, GameObject* parent, const char* name, const char* text, float size, float y,
            const Color& color) {
    GameObject* o = UiChild(scene, parent, name);
    // The box is 2.6 times the text size high, which leaves wrapped text room for a second line:
    // size 40 gives 104.
    o->GetComponent<RectTransform>()->Place(Vec2(0.5f), Vec2(0.0f, y), Vec2(720.0f, size * 2.6f));
    Text* t = o->AddComponent<Text>(text, size);
    t->SetColor(color);
    t->SetWrap(true);
    // Text must not catch taps, or the button's caption would take those meant for the button.
    t->SetRaycastTarget(false);
    return t;
}

void SettingsButton(Scene& scene, GameObject* card) {
    GameObject* o = UiChild(scene, card, SystemCheckDialog::SETTINGS_BUTTON);
    o->GetComponent<RectTransform>()->Place(Vec2(0.5f), Vec2(0.0f, -250.0f), Vec2(560.0f, 150.0f));
    o->AddComponent<Image>()->SetSprite("button_blue");
    o->AddComponent<Button>()->AddListener([] { SystemCheck::GoToWifiSetting(); });
    Text* t = Label(scene, o, "Label", "Open Wi-Fi settings", 48.0f, 0.0f, CARD);
    // Replaces the 720-wide box set by Label, which is wider than the 560-wide button.
    t->Rect()->Stretch(12.0f);
    t->SetOutline(MathUtil::Hex(0x3A6EA5), 3.0f);
}
} // namespace

GameObject* SystemCheckDialog::Build(Scene& scene) {
    Scene::BuildScope build(scene);
    GameObject* root = scene.CreateObject(NAME);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortOrder(SORT_ORDER);

    // The game goes on underneath: only the card itself takes taps.
    GameObject* dim = UiChild(scene, root, "Dim");
    dim->GetComponent<RectTransform>()->Stretch();
    Image* dimImage = dim->AddComponent<Image>();
    dimImage->SetColor(DIM);
    dimImage->SetRaycastTarget(false);

    // Asked once, because the card's height, the positions of title and hint and the button all
    // depend on it and must agree.
    bool settings = Network::CanOpenSettings();
    GameObject* card = UiChild(scene, root, "Card");
    card->GetComponent<RectTransform>()->Place(Vec2(0.5f), Vec2(0.0f),
                                               Vec2(860.0f, settings ? 860.0f : 700.0f));
    Image* cardImage = card->AddComponent<Image>();
    cardImage->SetSprite("panel");
    cardImage->SetColor(CARD);

    GameObject* icon = UiChild(scene, card, "Icon");
    // Anchored to the card's top edge, so one offset serves both card heights; the labels below
    // are anchored to the centre and need two.
    icon->GetComponent<RectTransform>()->Place(Vec2(0.5f, 1.0f), Vec2(0.0f, -150.0f), Vec2(200.0f, 200.0f));
    Image* iconImage = icon->AddComponent<Image>();
    iconImage->SetSprite("icon_wifi_off");
    iconImage->SetColor(ACCENT);
    iconImage->SetPreserveAspect(true);

    Label(scene, card, "Title", "No Internet", 84.0f, settings ? 110.0f : 40.0f, INK)->SetOutline(CARD, 4.0f);
    Label(scene, card, "Hint",
          HINT, 40.0f,
          settings ? -40.0f : -120.0f, INK);
    if (settings) SettingsButton(scene, card);

    root->SetActive(false);
    return root;
}
