#include "ads/ShowAdTest.h"

#include "ads/IronSourceAdsManager.h"
#include "game/PlayHold.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace {

const Color DIM = MathUtil::Hex(0x2B2D42, 0.7f);
const Color CARD = MathUtil::Hex(0xFFF6E9);
const Color INK = MathUtil::Hex(0x4A4E69);
const Color WHITE = MathUtil::Hex(0xFFFFFF);
const Color TEST_TAPE = MathUtil::Hex(0xFFD166);

GameObject* UiChild(Scene& scene, GameObject* parent, const char* name) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>();
    return o;
}

Text* Label(Scene& scene, GameObject* parent, const char* name, const char* text, float size,
            const Vec2& at) {
    GameObject* o = UiChild(scene, parent, name);
    // The box height follows the font size: a 44 unit hint gets 105.6 units.
    o->GetComponent<RectTransform>()->Place(Vec2(0.5f), at, Vec2(760.0f, size * 2.4f));
    Text* t = o->AddComponent<Text>(text, size);
    t->SetColor(INK);
    // The text takes no taps, so a press on a button's caption reaches the button beneath it.
    t->SetRaycastTarget(false);
    return t;
}

Button* TextButton(Scene& scene, GameObject* parent, const char* name, const char* sprite, const char* text,
                   const Vec2& at) {
    GameObject* o = UiChild(scene, parent, name);
    o->GetComponent<RectTransform>()->Place(Vec2(0.5f), at, Vec2(520.0f, 150.0f));
    o->AddComponent<Image>()->SetSprite(sprite);
    Button* button = o->AddComponent<Button>();
    Text* label = Label(scene, o, "Label", text, 52.0f, Vec2(0.0f));
    // Label gave the text a box 760 wide, more than the button's 520, so it is refitted to the
    // button with a margin of 10.
    label->Rect()->Stretch(10.0f);
    label->SetColor(WHITE);
    label->SetOutline(INK, 3.0f);
    return button;
}

// A full-screen dimmed card; the dim takes the taps so the game underneath gets none.
GameObject* Screen(Scene& scene, GameObject* root, const char* name, const char* title) {
    GameObject* screen = UiChild(scene, root, name);
    screen->GetComponent<RectTransform>()->Stretch();
    screen->AddComponent<Image>()->SetColor(DIM);
    // Create looks this object up by the name "Card" to hang the hints and buttons on it, so the
    // two names must stay in step.
    GameObject* card = UiChild(scene, screen, "Card");
    card->GetComponent<RectTransform>()->Place(Vec2(0.5f), Vec2(0.0f), Vec2(880.0f, 1100.0f));
    Image* image = card->AddComponent<Image>();
    image->SetSprite("panel");
    image->SetColor(CARD);
    GameObject* tape = UiChild(scene, card, "TestTape");
    tape->GetComponent<RectTransform>()->Place(Vec2(0.5f, 1.0f), Vec2(0.0f, -90.0f), Vec2(420.0f, 100.0f));
    tape->AddComponent<Image>()->SetColor(TEST_TAPE);
    Label(scene, tape, "Label", "TEST AD", 56.0f, Vec2(0.0f))->Rect()->Stretch();
    Label(scene, card, "Title", title, 72.0f, Vec2(0.0f, 280.0f))->SetOutline(WHITE, 4.0f);
    return screen;
}

} // namespace

ShowAdTest* ShowAdTest::Create(Scene& scene) {
    Scene::BuildScope build(scene);
    GameObject* root = scene.CreateObject("ShowAdTest");
    root->MarkSurviveSceneChanges();
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortOrder(SORT_ORDER);
    Widgets w;

    w.adInter = Screen(scene, root, "AdInter", "Interstitial");
    Label(scene, w.adInter->FindChild("Card"), "Hint", "The game waits until you close me.", 44.0f,
          Vec2(0.0f, 60.0f));
    w.closeAdInterButton = TextButton(scene, w.adInter->FindChild("Card"), CLOSE_BUTTON, "button_pink",
                                      "Close", Vec2(0.0f, -340.0f));

    w.adReward = Screen(scene, root, "AdReward", "Rewarded video");
    GameObject* rewardCard = w.adReward->FindChild("Card");
    w.messAdRewardText = Label(scene, rewardCard, "Message", "NO Reward", 64.0f, Vec2(0.0f, 80.0f));
    w.receiveAdRewardButton =
        TextButton(scene, rewardCard, RECEIVE_BUTTON, "button_green", "Get reward", Vec2(0.0f, -170.0f));
    w.closeAdRewardButton =
        TextButton(scene, rewardCard, CLOSE_BUTTON, "button_pink", "Close", Vec2(0.0f, -370.0f));

    w.adBanner = UiChild(scene, root, "AdBanner");
    // The anchor and the last argument both name the bottom centre, so the strip stands on the
    // screen's lower edge instead of lying half below it.
    w.adBanner->GetComponent<RectTransform>()->Place(Vec2(0.5f, 0.0f), Vec2(0.0f), Vec2(1080.0f, 150.0f),
                                                     Vec2(0.5f, 0.0f));
    w.adBanner->AddComponent<Image>()->SetColor(TEST_TAPE);
    Label(scene, w.adBanner, "Label", "Test banner", 52.0f, Vec2(0.0f))->Rect()->Stretch();

    ShowAdTest* overlay = root->AddComponent<ShowAdTest>();
    // Awake reads these pointers to wire the buttons and hide the screens, so they have to be in
    // place before it runs; with null ones it would quietly do neither.
    overlay->SetWidgets(w);
    return overlay;
}

void ShowAdTest::SetWidgets(const Widgets& w) {
    _adInter = w.adInter;
    _closeAdInterButton = w.closeAdInterButton;
    _adReward = w.adReward;
    _receiveAdRewardButton = w.receiveAdRewardButton;
    _closeAdRewardButton = w.closeAdRewardButton;
    _messAdRewardText = w.messAdRewardText;
    _adBanner = w.adBanner;
}

void ShowAdTest::Awake() {
    AddActionToButton();
    HideAllAd();
}

void ShowAdTest::AddActionToButton() {
    // Each button is optional: a missing one is skipped and the others are still wired. The
    // listeners capture this, so they must not be called once the component is gone.
    if (_closeAdInterButton) _closeAdInterButton->AddListener([this] { CloseAdInter(); });
    if (_closeAdRewardButton) _closeAdRewardButton->AddListener([this] { CloseAdReward(); });
    if (_receiveAdRewardButton) _receiveAdRewardButton->AddListener([this] { ReciveReward(); });
}

void ShowAdTest::HideAllAd() {
    SetShown(_adBanner, false);
    SetShown(_adInter, false);
    SetShown(_adReward, false);
}

void ShowAdTest::SetShown(GameObject* screen, bool shown) {
    if (screen) screen->SetActive(shown);
}

// As a real full-screen ad does, either card holds the game still until it closes.
void ShowAdTest::HoldGame() const {
    // Worked out from both cards instead of being set by the caller: if both are open and the
    // interstitial closes, false || true keeps the game held for the rewarded video. Call it after
    // SetShown, since it reads the flags that SetShown changes.
    Time::SetHold(PlayHold::AD, InterstitialShown() || RewardShown());
}

void ShowAdTest::OnDestroy() {
    // A hold left on by an open card would outlast the overlay, as its close button goes with it.
    // With no card open the hold is not touched.
    if (InterstitialShown() || RewardShown()) Time::SetHold(PlayHold::AD, false);
}

bool ShowAdTest::InterstitialShown() const {
    return _adInter && _adInter->ActiveSelf();
}
bool ShowAdTest::RewardShown() const {
    return _adReward && _adReward->ActiveSelf();
}
bool ShowAdTest::BannerShown() const {
    return _adBanner && _adBanner->ActiveSelf();
}

std::string ShowAdTest::RewardMessage() const {
    return _messAdRewardText ? _messAdRewardText->GetText() : "";
}

void ShowAdTest::ShowAdInter(std::function<void()> callback) {
    SetShown(_adInter, true);
    HoldGame();
    // One requester is kept at a time; a new call replaces the stored callback.
    _ad_Inter_Action = std::move(callback);
}

void ShowAdTest::CloseAdInter() {
    SetShown(_adInter, false);
    HoldGame();
    // Taken out first, so a second close does not answer the same requester again.
    auto callback = std::move(_ad_Inter_Action);
    // A moved-from std::function has an unspecified value, so it is cleared by hand. Doing it
    // before the call also lets the callback ask for another interstitial without its new request
    // being wiped.
    _ad_Inter_Action = nullptr;
    if (callback) callback();
    // Runs after the requester has been answered, and also when no callback was stored.
    if (IronSourceAdsManager::Instance) IronSourceAdsManager::Instance->StoreSecondOfAdsInterTime();
}

void ShowAdTest::ShowAdReward(std::function<void(bool)> callback) {
    SetShown(_adReward, true);
    HoldGame();
    _ad_Reward_Action = std::move(callback);
    // A reward taken in an earlier video must not count for this one, so the flag and the message
    // start over together.
    _isRewardReceived = false;
    if (_messAdRewardText) _messAdRewardText->SetText("NO Reward");
}

// Only records the reward and leaves the card open. The requester hears of it when CloseAdReward
// runs: Get reward then Close answers true, Close alone answers false.
void ShowAdTest::ReciveReward() {
    _isRewardReceived = true;
    if (_messAdRewardText) _messAdRewardText->SetText("Success");
}

void ShowAdTest::CloseAdReward() {
    SetShown(_adReward, false);
    HoldGame();
    auto callback = std::move(_ad_Reward_Action);
    _ad_Reward_Action = nullptr;
    // The flag is passed by value, so a callback that opens another rewarded video, which resets
    // the flag, does not change the answer it was given.
    if (callback) callback(_isRewardReceived);
}

void ShowAdTest::AdBannerNegative(bool isShow) {
    // True shows the banner and false hides it. It never holds the game, because HoldGame looks at
    // the two cards only.
    SetShown(_adBanner, isShow);
    Log::Info("===========> Show Banner");
}
