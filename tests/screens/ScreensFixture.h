#pragma once
// The engine fixture with a game controller over four locked skills, the whole screen layer built as the
// game builds it, and an ad gateway whose rewarded videos go to the test overlay, so a test can close
// one without the reward as a player would.
#include "ads/IronSourceAdsManager.h"
#include "ads/ShowAdTest.h"
#include "game/GameController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "screens/GamePlayPanel.h"
#include "screens/LosePanel.h"
#include "screens/ScreenLayout.h"
#include "screens/StartPanel.h"
#include "screens/UIController.h"
#include "screens/WinPanel.h"
#include "support/EngineTest.h"

#include <string>

class ScreensFixture : public EngineTest {
protected:
    ScreensFixture() {
        const char* icons[] = {"skill_black_hole", "skill_ice_freeze", "skill_lightning", "skill_gift_box"};
        for (int id = 1; id <= 4; ++id)
            skills.ListOfSkill.push_back({icons[id - 1], id, 0.0f, false});
        shop.ListOfSkin.push_back({"preview", "texture", 1, true});
        user.SetCurrentLevelId(1);
        user.SetCurrentSkillProgressId(1);
    }
    ~ScreensFixture() override { IronSourceAdsManager::SetShowAdTest(false); }

    // Builds the controllers and runs the staged start to its end.
    void StartGame() {
        Scene& scene = GetScene();
        IronSourceAdsManager::SetShowAdTest(true);
        {
            Scene::BuildScope build(scene);
            controller = scene.CreateObject("GameController")->AddComponent<GameController>();
            controller->SetDataAssets(&user, &skills, &shop);
            scene.CreateObject("IronSourceAdsManager")->AddComponent<IronSourceAdsManager>();
        }
        ui = ScreenLayout::Build(scene, nullptr, nullptr);
        controller->uIController = ui;
        Frames(3);
    }

    const UIController::Widgets& Panels() const { return ui->GetWidgets(); }
    StartPanel& Start() const { return *Panels().startPanel; }
    GamePlayPanel& Play() const { return *Panels().gamePlayPanel; }
    WinPanel& Win() const { return *Panels().winPanel; }
    LosePanel& Lose() const { return *Panels().losePanel; }
    static bool Open(const UIPanel& panel) { return panel.Object().ActiveInHierarchy(); }
    static RectTransform* RectOf(Button* button) { return button->Object().GetComponent<RectTransform>(); }
    static bool Shown(Button* button) { return button->Object().ActiveInHierarchy(); }

    // One won level as the win screen shows it, to the end of its animations.
    void ShowWinAndSettle() {
        UIController::ShowWinPanel();
        Advance(3.0);
    }
    // The rewarded video the overlay shows, closed without taking the reward.
    void DeclineReward() {
        ShowAdTest* overlay = GetScene().FindObjectOfType<ShowAdTest>();
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(overlay->RewardShown());
        overlay->CloseAdReward();
        Frames(2);
    }
    void AcceptReward() {
        ShowAdTest* overlay = GetScene().FindObjectOfType<ShowAdTest>();
        ASSERT_NE(overlay, nullptr);
        overlay->ReciveReward();
        overlay->CloseAdReward();
        Frames(2);
    }

    UserSO user;
    SkillSO skills;
    ShopSO shop;
    GameController* controller = nullptr;
    UIController* ui = nullptr;
};
