/*
 * Builds the ad card and the bottom banner once as a tree of UI objects, then shows or hides them
 * to match the network's state. State flows one way: Update polls the network each frame, while
 * the buttons only call into it, and the next Update shows the result. No ad state is kept here
 * except the countdown text last shown, and the network is looked up anew on each use.
 */
#include "platform/local/LocalAdView.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/local/LocalAdNetwork.h"

#include <cmath>
#include <string>

namespace {

const Color DIM = MathUtil::Hex(0x2B2D42, 0.75f);
const Color CARD = MathUtil::Hex(0xFFFFFF);
const Color INK = MathUtil::Hex(0x4A4E69);
const Color MINT = MathUtil::Hex(0x9BF6D0);
const Color PEACH = MathUtil::Hex(0xFFC8A2);
const Color SKY = MathUtil::Hex(0xA0D8FF);
const Color BADGE = MathUtil::Hex(0xFFD166);
const Color ACCENT = MathUtil::Hex(0xFF7AA8);

// Every object of the view starts here, because Place and the Stretch calls use its RectTransform
// without checking for null.
GameObject* UiChild(Scene& scene, GameObject* parent, const char* name) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>();
    return o;
}

RectTransform* Place(GameObject* o, const Vec2& anchor, const Vec2& at, const Vec2& size) {
    RectTransform* rect = o->GetComponent<RectTransform>();
    rect->Place(anchor, at, size);
    return rect;
}

// A null sprite leaves the image without one, as the dim, the banner and its edge do.
Image* Fill(GameObject* o, const char* sprite, const Color& color) {
    Image* image = o->AddComponent<Image>();
    if (sprite) image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

Text* Label(Scene& scene, GameObject* parent, const char* name, const char* text, float size,
            const Vec2& at) {
    GameObject* o = UiChild(scene, parent, name);
    // The box is 2.4 times the text size high, so a size of 72 gets 172.8 units. Callers that need
    // another shape resize the returned text's rect afterwards.
    Place(o, Vec2(0.5f), at, Vec2(800.0f, size * 2.4f));
    Text* t = o->AddComponent<Text>(text, size);
    t->SetColor(INK);
    // A label must not catch the tap meant for the button it lies on.
    t->SetRaycastTarget(false);
    return t;
}

// The made-up product of the ad: three bubbly shapes on a sky panel.
void Artwork(Scene& scene, GameObject* card) {
    GameObject* art = UiChild(scene, card, "Artwork");
    Place(art, Vec2(0.5f), Vec2(0.0f, 60.0f), Vec2(720.0f, 520.0f));
    Fill(art, "panel", SKY);
    art->AddComponent<Button>()->AddListener([] {
        // The cast gives null when another kind of ad network is in use, and the tap then does
        // nothing.
        if (auto* network = dynamic_cast<LocalAdNetwork*>(&AdNetwork::Get())) network->ClickAd();
    });
    const struct {
        const char* sprite;
        Color color;
        Vec2 at;
        float size;
    } shapes[] = {{"circle", MINT, Vec2(-190.0f, -40.0f), 220.0f},
                  {"star", BADGE, Vec2(0.0f, 60.0f), 260.0f},
                  {"circle", PEACH, Vec2(200.0f, -60.0f), 180.0f}};
    for (const auto& s : shapes) {
        GameObject* o = UiChild(scene, art, "Shape");
        Place(o, Vec2(0.5f), s.at, Vec2(s.size));
        Image* image = Fill(o, s.sprite, s.color);
        image->SetPreserveAspect(true);
        // The shapes cover much of the panel; without this they would take taps that belong to the
        // artwork's button.
        image->SetRaycastTarget(false);
    }
}

} // namespace

// Calling this again is harmless, since the root is found by its name. The root outlives scene
// changes, and the card and banner live and go with it as its children.
void LocalAdView::EnsureIn(Scene& scene) {
    if (scene.Find(NAME)) return;
    Scene::BuildScope build(scene);
    GameObject* root = scene.CreateObject(NAME);
    root->MarkSurviveSceneChanges();
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortOrder(SORT_ORDER);
    // The component sits on the root, not on the card or the banner, so hiding either of them does
    // not stop the Update that has to show it again.
    LocalAdView* view = root->AddComponent<LocalAdView>();

    // The dim takes every tap, so the game underneath gets none while the ad shows.
    view->_card = UiChild(scene, root, "AdCard");
    view->_card->GetComponent<RectTransform>()->Stretch();
    Fill(view->_card, nullptr, DIM);
    GameObject* card = UiChild(scene, view->_card, "Card");
    Place(card, Vec2(0.5f), Vec2(0.0f), Vec2(900.0f, 1300.0f));
    Fill(card, "panel", CARD);
    GameObject* badge = UiChild(scene, card, "Badge");
    Place(badge, Vec2(0.0f, 1.0f), Vec2(110.0f, -70.0f), Vec2(120.0f, 70.0f));
    Fill(badge, "panel", BADGE);
    // Stretching replaces the fixed box that Label gave the text, so it fills the badge instead.
    Label(scene, badge, "Label", "AD", 44.0f, Vec2(0.0f))->Rect()->Stretch();
    view->_title = Label(scene, card, "Title", "Bubble Pop Deluxe", 72.0f, Vec2(0.0f, 470.0f));
    view->_title->SetOutline(CARD, 4.0f);
    Artwork(scene, card);
    // Two lines' room: the longest message does not fit one line of the card.
    view->_countdown = Label(scene, card, "Countdown", "", 52.0f, Vec2(0.0f, -330.0f));
    view->_countdown->Rect()->SetSizeDelta(Vec2(720.0f, 150.0f));
    view->_countdown->SetWrap(true);

    // The cross is a child of the card, so it can be pressed only while an ad shows. Its listener
    // only tells the network; the card disappears when Update sees that Showing is None.
    GameObject* close = UiChild(scene, card, CLOSE_BUTTON);
    Place(close, Vec2(1.0f, 1.0f), Vec2(-80.0f, -80.0f), Vec2(120.0f, 120.0f));
    Fill(close, "button_circle_pink", CARD);
    GameObject* cross = UiChild(scene, close, "Icon");
    cross->GetComponent<RectTransform>()->Stretch(28.0f);
    Fill(cross, "icon_close", CARD)->SetRaycastTarget(false);
    close->AddComponent<Button>()->AddListener([] {
        if (LocalAdNetwork* network = Network()) network->Close();
    });

    view->_banner = UiChild(scene, root, "AdBanner");
    // Anchored to the middle of the bottom edge, which is why Update shows it for
    // BannerPosition::Bottom alone.
    view->_banner->GetComponent<RectTransform>()->Place(Vec2(0.5f, 0.0f), Vec2(0.0f), Vec2(1080.0f, 160.0f),
                                                        Vec2(0.5f, 0.0f));
    Fill(view->_banner, nullptr, CARD);
    // The whole strip is one button, so the images laid over it below have their raycast target
    // turned off.
    view->_banner->AddComponent<Button>()->AddListener([] {
        if (LocalAdNetwork* network = Network()) network->ClickBanner();
    });
    GameObject* edge = UiChild(scene, view->_banner, "Edge");
    edge->GetComponent<RectTransform>()->Place(Vec2(0.5f, 1.0f), Vec2(0.0f), Vec2(1080.0f, 10.0f),
                                               Vec2(0.5f, 1.0f));
    Fill(edge, nullptr, ACCENT)->SetRaycastTarget(false);
    GameObject* bannerBadge = UiChild(scene, view->_banner, "Badge");
    Place(bannerBadge, Vec2(0.0f, 0.5f), Vec2(90.0f, 0.0f), Vec2(110.0f, 64.0f));
    Fill(bannerBadge, "panel", BADGE)->SetRaycastTarget(false);
    Label(scene, bannerBadge, "Label", "AD", 40.0f, Vec2(0.0f))->Rect()->Stretch();
    GameObject* ball = UiChild(scene, view->_banner, "Ball");
    Place(ball, Vec2(1.0f, 0.5f), Vec2(-100.0f, 0.0f), Vec2(110.0f));
    Fill(ball, "circle", MINT)->SetRaycastTarget(false);
    Label(scene, view->_banner, "Label", "Bubble Pop Deluxe  -  play free!", 46.0f, Vec2(0.0f))
        ->Rect()
        ->Stretch();

    // Both start hidden, so nothing flashes up before the first Update has asked the network.
    view->_card->SetActive(false);
    view->_banner->SetActive(false);
}

// Null when the installed ad network is not the local one; each caller checks for that.
LocalAdNetwork* LocalAdView::Network() {
    return dynamic_cast<LocalAdNetwork*>(&AdNetwork::Get());
}

// Without a local network both parts count as not shown, so a card or banner left open is hidden.
// SetActive is called only on a change, and the network is dereferenced only when cardShown proves
// it is not null.
void LocalAdView::Update() {
    LocalAdNetwork* network = Network();
    const LocalAdShowing showing = network ? network->Showing() : LocalAdShowing::None;
    const bool cardShown = showing != LocalAdShowing::None;
    if (_card->ActiveSelf() != cardShown) _card->SetActive(cardShown);
    const bool bannerShown =
        network && network->BannerVisible() && network->BannerPlace() == BannerPosition::Bottom;
    if (_banner->ActiveSelf() != bannerShown) _banner->SetActive(bannerShown);
    if (cardShown) ShowCountdown(*network);
}

void LocalAdView::ShowCountdown(LocalAdNetwork& network) {
    const bool rewarded = network.Showing() == LocalAdShowing::Rewarded;
    // Rounded up, so 4.2 seconds left reads as 5 and the display reaches 0 only when no time is
    // left.
    const int seconds = rewarded ? static_cast<int>(std::ceil(network.RewardSecondsLeft())) : 0;
    // 0 is an interstitial, 1 a rewarded ad still counting, 2 a rewarded ad whose reward is
    // earned. The kind is compared along with the seconds because the message can change while the
    // number stays the same, as from 0 seconds left to earned.
    const int kind = rewarded ? (network.RewardEarned() ? 2 : 1) : 0;
    // Text is rebuilt only when it changes, not every frame.
    if (seconds == _shownSeconds && kind == _shownKind) return;
    // Both start at -1, a pair that no ad produces, so the first ad always sets its text. They are
    // kept when the card closes, which is fine because the text object keeps its text too.
    _shownSeconds = seconds;
    _shownKind = kind;
    if (kind == 0)
        _countdown->SetText("Tap the cross to go back to the game");
    else if (kind == 2)
        _countdown->SetText("Reward earned!");
    else
        _countdown->SetText("Reward in " + std::to_string(seconds) + " s");
}
