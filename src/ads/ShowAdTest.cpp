#include "ads/ShowAdTest.h"

#include "ads/IronSourceAdsManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

ShowAdTest* ShowAdTest::Create(GameObject& parent) {
    Scene& scene = parent.GetScene();
    Scene::BuildScope build(scene);
    GameObject* root = scene.CreateObject("ShowAdTest", &parent);
    ShowAdTest* overlay = root->AddComponent<ShowAdTest>();
    overlay->SetScreens(scene.CreateObject("AdInter", root), scene.CreateObject("AdReward", root),
                        scene.CreateObject("AdBanner", root));
    return overlay;
}

void ShowAdTest::SetScreens(GameObject* adInter, GameObject* adReward, GameObject* adBanner) {
    _adInter = adInter;
    _adReward = adReward;
    _adBanner = adBanner;
}

void ShowAdTest::Awake() {
    AddActionToButton();
    HideAllAd();
}

void ShowAdTest::AddActionToButton() {}

void ShowAdTest::HideAllAd() {
    SetShown(_adBanner, false);
    SetShown(_adInter, false);
    SetShown(_adReward, false);
}

void ShowAdTest::SetShown(GameObject* screen, bool shown) {
    if (screen) screen->SetActive(shown);
}

bool ShowAdTest::InterstitialShown() const { return _adInter && _adInter->ActiveSelf(); }
bool ShowAdTest::RewardShown() const { return _adReward && _adReward->ActiveSelf(); }
bool ShowAdTest::BannerShown() const { return _adBanner && _adBanner->ActiveSelf(); }

void ShowAdTest::ShowAdInter(std::function<void()> callback) {
    SetShown(_adInter, true);
    _ad_Inter_Action = std::move(callback);
}

void ShowAdTest::CloseAdInter() {
    SetShown(_adInter, false);
    auto callback = std::move(_ad_Inter_Action);
    _ad_Inter_Action = nullptr;
    if (callback) callback();
    if (IronSourceAdsManager::Instance) IronSourceAdsManager::Instance->StoreSecondOfAdsInterTime();
}

void ShowAdTest::ShowAdReward(std::function<void(bool)> callback) {
    SetShown(_adReward, true);
    _ad_Reward_Action = std::move(callback);
    _isRewardReceived = false;
    _messAdRewardText = "NO Reward";
}

void ShowAdTest::ReciveReward() {
    _isRewardReceived = true;
    _messAdRewardText = "Success";
}

void ShowAdTest::CloseAdReward() {
    SetShown(_adReward, false);
    auto callback = std::move(_ad_Reward_Action);
    _ad_Reward_Action = nullptr;
    if (callback) callback(_isRewardReceived);
}

void ShowAdTest::AdBannerNegative(bool isShow) {
    SetShown(_adBanner, isShow);
    Log::Info("===========> Show Banner");
}
