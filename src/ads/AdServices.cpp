/*
 * Hands the overlay switch to the gateway class before any gateway exists, because a gateway
 * copies it in Awake, then builds the analytics and ad objects.
 */
#include "ads/AdServices.h"

#include "ads/FirebaseManager.h"
#include "ads/IronSourceAdsManager.h"
#include "ads/IronSourceManager.h"
#include "platform/Scene.h"

void AdServices::Create(Scene& scene, bool showAdTest) {
    IronSourceAdsManager::SetShowAdTest(showAdTest);
    Scene::BuildScope build(scene);
    scene.CreateObject("FirebaseManager")->AddComponent<FirebaseManager>();
    GameObject* ads = scene.CreateObject("IronSourceAdsManager");
    ads->AddComponent<IronSourceAdsManager>();
    ads->AddComponent<IronSourceManager>();
}
