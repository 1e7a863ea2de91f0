#include "RemoteTest.h"

#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "remote/ButtonTutorial.h"
#include "remote/TutorialBuilder.h"
#include "remote/TutorialPanel.h"
#include "screens/ScreenLayout.h"
#include "screens/UIController.h"

#include <cmath>
#include <set>

namespace {
const Vec3 AHEAD{0.0f, 0.0f, 6.0f};
const Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
const Color WHITE{1.0f};
} // namespace

class TutorialTest : public RemoteTest {
protected:
    TutorialTest() {
        panel = TutorialBuilder::Build(GetScene(), remote);
        Frames(1);
        panel->Init();
    }

    void ShowInLevel(int level) {
        user.SetCurrentLevelId(level);
        panel->ShowTutorial();
    }

    std::set<std::string> Shown() const {
        std::set<std::string> shown;
        for (ButtonTutorial* hint : panel->Hints())
            if (hint->Object().ActiveSelf()) shown.insert(hint->GetRemoteButton()->Object().name);
        return shown;
    }

    Color CapColor(const std::string& button) {
        return camera->FindDeep(button)->GetComponent<MeshRenderer>()->MaterialInstance().color;
    }

    TutorialPanel* panel = nullptr;
};

TEST_F(TutorialTest, EachLevelShowsOnlyTheHintsOfTheButtonsItIntroduces) {
    const std::pair<int, std::set<std::string>> cases[] = {
        {1, {"Power"}}, {2, {"Change"}}, {3, {"Increase", "Decrease"}}, {4, {"Mute"}}, {9, {}}};
    for (const auto& [level, expected] : cases) {
        ShowInLevel(level);
        EXPECT_EQ(Shown(), expected) << "level " << level;
    }
}

TEST_F(TutorialTest, TheHintedButtonFlashesForTwoAndAHalfSecondsThenStaysWhite) {
    ShowInLevel(1);
    EXPECT_EQ(CapColor("Power"), GREY);
    Advance(0.2);
    EXPECT_EQ(CapColor("Power"), WHITE);
    Advance(0.15);
    EXPECT_EQ(CapColor("Power"), GREY);
    Advance(2.1);
    EXPECT_EQ(CapColor("Power"), WHITE);
    Advance(1.0);
    EXPECT_EQ(CapColor("Power"), WHITE) << "the flash does not repeat";
    EXPECT_EQ(Shown(), std::set<std::string>{"Power"}) << "the hint itself stays until a press";
}

TEST_F(TutorialTest, OnlyAnAcceptedPressOfAHintedButtonClosesTheHints) {
    Spawn(AHEAD);
    ShowInLevel(3);
    remote->SetIsEnable(false);
    Aim(AHEAD);
    Press("Increase");
    EXPECT_EQ(Shown().size(), 2u) << "a refused tap leaves the hints";

    remote->SetIsEnable(true);
    AimAway();
    Press("Increase");
    EXPECT_EQ(Shown().size(), 2u);

    Aim(AHEAD);
    // Lightning: no hint names it and no hint's hand lies over it (a hand takes the taps on itself).
    Press("Lightning");
    EXPECT_FALSE(remote->CanPress());
    EXPECT_EQ(Shown().size(), 2u) << "an accepted press of a button that no hint names leaves the hints";

    Advance(0.5);
    Press("Decrease");
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(CapColor("Increase"), WHITE);
    EXPECT_EQ(CapColor("Decrease"), WHITE);
}

TEST_F(TutorialTest, TheStartScreenClosesTheHintsAndReplayingTheLevelShowsThemAgain) {
    ShowInLevel(2);
    panel->CloseTutorial(nullptr);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(CapColor("Change"), WHITE);
    ShowInLevel(2);
    EXPECT_EQ(Shown(), std::set<std::string>{"Change"});
}

TEST_F(TutorialTest, APowerButtonSpentByThePressThatClosesItsHintStaysGrey) {
    Spawn(AHEAD);
    Aim(AHEAD);
    remote->SetPowerButton(1);
    ShowInLevel(1);
    Press("Power");
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(CapColor("Power"), GREY);
}

TEST_F(TutorialTest, TheHandPointsAtItsButtonFromBelowAndNeverHidesItsIcon) {
    Screen::SetSize(540, 960);
    ShowInLevel(3);
    for (ButtonTutorial* hint : panel->Hints()) {
        if (!hint->Object().ActiveSelf()) continue;
        GameObject& button = hint->GetRemoteButton()->Object();
        const Vec3 icon = Camera::Main()->WorldToScreenPoint(button.FindChild("Icon")->Position());
        const Vec3 rim = Camera::Main()->WorldToScreenPoint(
            button.TransformPoint(Vec3(0.0f, 0.0f, button.GetComponent<BoxCollider>()->Size().z * 0.31f)));
        const float iconBottom = icon.y - std::abs(rim.y - icon.y);
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            const UiRect hand = hint->Object().FindChild("Pointer")->GetComponent<RectTransform>()->ScreenRect();
            ASSERT_LT(hand.Max().y, iconBottom) << button.name << ", frame " << frame;
            ASSERT_GT(hand.Max().y, iconBottom - hand.size.y * 0.5f) << button.name << " is pointed at from afar";
            ASSERT_NEAR(hand.min.x + hand.size.x * 0.5f, icon.x, hand.size.x * 0.5f) << button.name;
        }
    }
}

TEST_F(TutorialTest, AResultScreenClosesTheHintsAndTheNextPlayScreenShowsThemAgain) {
    user.SetCurrentLevelId(1);
    controller->uIController = ScreenLayout::Build(GetScene(), nullptr, panel);
    controller->uIController->Init();
    Frames(2);
    for (void (*result)() : {&UIController::ShowLosePanel, &UIController::ShowWinPanel}) {
        UIController::ShowGamePlayPanel();
        Frames(1);
        ASSERT_EQ(Shown(), std::set<std::string>{"Power"});
        result();
        Frames(1);
        EXPECT_TRUE(Shown().empty()) << "a hint left over the result screen";
        EXPECT_EQ(CapColor("Power"), WHITE);
        UIController::CloseWinPanel();
        UIController::CloseLosePanel();
    }
}
