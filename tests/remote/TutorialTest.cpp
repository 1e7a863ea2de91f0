/*
 * Drives the button hints and the drag-to-aim lesson through a built panel and remote, then holds
 * the shipped hint texts against the button catalogue. A test puts a level id into user and calls
 * ShowTutorial, which takes no level itself, so the id has to be set first. In level 1 the aim
 * lesson comes up alone and the first aim at a unit brings the button hint; ShowInLevel makes that
 * aim where it is needed. The result is read back through Shown, the names of the visible hints,
 * and CapColor, the colour of a button's cap.
 */
#include "RemoteTest.h"

#include "platform/Canvas.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "remote/AimHint.h"
#include "remote/ButtonCatalogue.h"
#include "remote/ButtonTutorial.h"
#include "screens/ScreenLayout.h"
#include "screens/TutorialBuilder.h"
#include "screens/TutorialPanel.h"
#include "screens/UIController.h"

#include "platform/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

    // The level's hints as a player meets them: in the level that teaches aiming, after the first aim.
    void ShowInLevel(int level) {
        user.SetCurrentLevelId(level);
        panel->ShowTutorial();
        // The null test comes first because a panel may have no aim hint. Where the lesson is not
        // showing, as in level 2, no unit is spawned and the view is left alone.
        if (panel->GetAimHint() && panel->GetAimHint()->Showing()) AimOnce();
    }
    // Ends the aim lesson without disturbing what a test has set up. The unit stands at (0, 0, 6)
    // + (0, 0, 3) = (0, 0, 9) and is switched off afterwards, and the camera turns back, so a test
    // that was already aiming at its own unit still does.
    void AimOnce() {
        Enemy* unit = Spawn(AHEAD + Vec3(0.0f, 0.0f, 3.0f));
        const Quat before = camera->Rotation();
        Aim(unit->Object().Position());
        unit->Object().SetActive(false);
        camera->SetRotation(before);
    }

    // Returns a set, so the order of the panel's hints does not matter to the comparisons.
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
    // One panel goes through the levels in turn, so showing a level must also put away the hints
    // of the one before: if Power stayed, level 2 would give two names. Level 9 expects none at
    // all.
    for (const auto& [level, expected] : cases) {
        ShowInLevel(level);
        EXPECT_EQ(Shown(), expected) << "level " << level;
    }
}

TEST_F(TutorialTest, TheHintedButtonFlashesForTwoAndAHalfSecondsThenStaysWhite) {
    ShowInLevel(1);
    EXPECT_EQ(CapColor("Power"), GREY);
    // The waits add up to about 0.2, 0.35, 2.45 and 3.45 seconds after the hint appears, so the
    // last look falls well past the end of the flash.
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
    // Switched off only after the hints are up. The same button is then tried twice, first on a
    // disabled remote and then on an enabled one with nothing in its beam; both taps must be
    // refused.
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
    // Shows that the Lightning press was accepted. Without this check, two remaining hints could
    // just as well mean a refused tap.
    EXPECT_FALSE(remote->CanPress());
    EXPECT_EQ(Shown().size(), 2u) << "an accepted press of a button that no hint names leaves the hints";

    // The remote has just taken a press and CanPress is false, so Decrease has to wait until it is
    // ready again.
    Advance(0.5);
    Press("Decrease");
    // One press closes both hints of the level, and Increase, which was not pressed, gets its
    // white cap back too.
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(CapColor("Increase"), WHITE);
    EXPECT_EQ(CapColor("Decrease"), WHITE);
}

TEST_F(TutorialTest, TheStartScreenClosesTheHintsAndReplayingTheLevelShowsThemAgain) {
    ShowInLevel(2);
    panel->CloseTutorial(nullptr);
    EXPECT_TRUE(Shown().empty());
    // No time passes between showing and closing, so the flash is still in its opening grey and
    // the closing itself has to restore white.
    EXPECT_EQ(CapColor("Change"), WHITE);
    ShowInLevel(2);
    EXPECT_EQ(Shown(), std::set<std::string>{"Change"});
}

TEST_F(TutorialTest, APowerButtonSpentByThePressThatClosesItsHintStaysGrey) {
    Spawn(AHEAD);
    Aim(AHEAD);
    // Leaves the button a single use, which the press below takes. The closing hint must not paint
    // its usual white over the grey of a spent button.
    remote->SetPowerButton(1);
    // In level 1 this also runs AimOnce, which turns the camera back to the unit at AHEAD; the
    // press needs that aim to be accepted.
    ShowInLevel(1);
    Press("Power");
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(CapColor("Power"), GREY);
}

TEST_F(TutorialTest, TheHandsFingertipRestsOnItsOwnButtonBelowTheIconNeverOnANeighbour) {
    Screen::SetSize(540, 960);
    Canvas* canvas = nullptr;
    // Every level that shows a hint, so a button added later is checked with its own.
    std::set<int> levels;
    for (ButtonTutorial* hint : panel->Hints())
        levels.insert(hint->LevelHadTut());
    // With no levels the loops below would check nothing and the test would pass.
    ASSERT_FALSE(levels.empty());
    for (int level : levels) {
        ShowInLevel(level);
        for (ButtonTutorial* hint : panel->Hints()) {
            if (!hint->Object().ActiveSelf()) continue;
            GameObject& button = hint->GetRemoteButton()->Object();
            SCOPED_TRACE(button.name);
            RectTransform* hand = hint->Object().FindChild("Pointer")->GetComponent<RectTransform>();
            canvas = hand->GetCanvas();
            ASSERT_NE(canvas, nullptr);
            GameObject* icon = button.FindChild("Icon");
            // The tap area reaches half the collider's depth to either side of the button's
            // middle. On the face of a button, local z runs up the screen, so -tapHalf is its
            // lower edge.
            const float tapHalf = button.GetComponent<BoxCollider>()->Size().z * 0.5f;
            for (int frame = 0; frame < 60; ++frame) {
                Frames(1);
                // Where the button is in this frame: the remote sways in the hand.
                const Vec3 iconLow = Camera::Main()->WorldToScreenPoint(icon->TransformPoint(
                    Vec3(0.0f, 0.0f, icon->GetComponent<MeshRenderer>()->GetMesh()->BoundsMin().z)));
                const Vec3 centre = Camera::Main()->WorldToScreenPoint(button.Position());
                const Vec3 tapLow =
                    Camera::Main()->WorldToScreenPoint(button.TransformPoint(Vec3(0.0f, 0.0f, -tapHalf)));
                const UiRect rect = hand->ScreenRect();
                // The fingertip is a fixed offset from the middle of the hand, given in canvas
                // units. The middle is therefore taken from pixels to canvas units, shifted, and
                // taken back; adding the offset to pixels would be wrong at any canvas scale but
                // 1.
                const Vec2 tip =
                    canvas->CanvasToScreen(canvas->ScreenToCanvas(rect.Center()) +
                                           Vec2(ButtonTutorial::FINGERTIP_X, ButtonTutorial::FINGERTIP_Y));
                // Screen y grows upwards, so the tip has to lie under the icon's lower edge and
                // over the tap area's lower edge.
                ASSERT_LT(tip.y, iconLow.y) << "the fingertip hides the icon, frame " << frame;
                ASSERT_GT(tip.y, tapLow.y) << "the fingertip is off its button, frame " << frame;
                // The sideways allowance grows with the button: if its lower edge is 40 pixels
                // under its middle, the tip may be 0.5 * 40 + 6 = 26 pixels off.
                ASSERT_NEAR(tip.x, centre.x, 0.5f * std::abs(centre.y - tapLow.y) + 6.0f)
                    << "frame " << frame;
                // Nearer its own button's middle than any other button's, and the finger below the tip
                // lies over no other button's cap.
                for (const std::string& other : RemoteBuilder::ButtonNames()) {
                    if (other == button.name) continue;
                    GameObject* next = camera->FindDeep(other);
                    const Vec3 o = Camera::Main()->WorldToScreenPoint(next->Position());
                    ASSERT_LT(glm::length(tip - Vec2(centre)), glm::length(tip - Vec2(o)))
                        << "nearer " << other;
                    // The mesh's reach along x serves as the cap's radius. Its rim point is
                    // projected and measured from the projected middle, which gives the radius in
                    // pixels at the button's present distance and tilt.
                    const float cap = next->GetComponent<MeshRenderer>()->GetMesh()->BoundsMax().x;
                    const float capOnScreen = glm::length(Vec2(
                        Camera::Main()->WorldToScreenPoint(next->TransformPoint(Vec3(cap, 0.0f, 0.0f))) - o));
                    // The finger is taken as a vertical line from the tip down 0.06 * 540 = 32.4
                    // pixels, and the clamp finds its point nearest to the neighbour. With the tip
                    // at y 300, a neighbour at 280 is measured from 280, one at 200 from 267.6,
                    // and one at 320 from the tip itself.
                    const float below = std::clamp(tip.y - o.y, 0.0f, 0.06f * Screen::Width());
                    ASSERT_GT(glm::length(Vec2(o) - Vec2(tip.x, tip.y - below)), capOnScreen)
                        << "the finger lies over " << other << ", frame " << frame;
                }
            }
        }
    }
}

TEST_F(TutorialTest, AResultScreenClosesTheHintsAndTheNextPlayScreenShowsThemAgain) {
    user.SetCurrentLevelId(1);
    controller->uIController = ScreenLayout::Build(GetScene(), nullptr, panel);
    controller->uIController->Init();
    Frames(2);
    // The second pass opens the play screen after a result has closed the hints, which proves that
    // they return. ShowTutorial is not called here: the play screen has to start the lesson by
    // itself.
    for (void (*result)() : {&UIController::ShowLosePanel, &UIController::ShowWinPanel}) {
        UIController::ShowGamePlayPanel();
        Frames(1);
        ASSERT_TRUE(panel->GetAimHint()->Showing()) << "level 1 opens with the aim lesson";
        AimOnce();
        ASSERT_EQ(Shown(), std::set<std::string>{"Power"});
        result();
        Frames(1);
        EXPECT_TRUE(Shown().empty()) << "a hint left over the result screen";
        EXPECT_FALSE(panel->GetAimHint()->Showing());
        EXPECT_EQ(CapColor("Power"), WHITE);
        // Both are closed whichever was shown, so the next pass starts with neither open.
        UIController::CloseWinPanel();
        UIController::CloseLosePanel();
    }
}

TEST(TutorialContentTest, EveryShippedHintNamesTheButtonItPointsAtAndEveryPlainButtonHasOne) {
    const auto text = Files::ReadText(std::string(ZW_TEST_CONTENT_DIR) + "/remote/tutorial.json");
    ASSERT_TRUE(text);
    const nlohmann::json hints = nlohmann::json::parse(*text)["hints"];
    // A missing "hints" key yields null, which counts as empty and is caught here too.
    ASSERT_FALSE(hints.empty());
    std::set<std::string> hinted;
    for (const nlohmann::json& hint : hints) {
        const std::string button = hint["button"];
        SCOPED_TRACE(button);
        const size_t index = ButtonCatalogue::IndexOf(button);
        // Must stop the test before the index is used on ENTRIES below.
        ASSERT_LT(index, ButtonCatalogue::COUNT) << "no such button";
        // What the player reads on the button: its label or its sign.
        const std::string shownAs = ButtonCatalogue::ENTRIES[index].shownAs;
        // A button with nothing to read on it is passed over before it is counted as hinted.
        if (shownAs.empty()) continue;
        EXPECT_NE(hint["text"].get<std::string>().find("Tap " + shownAs), std::string::npos) << hint["text"];
        hinted.insert(button);
    }
    // A skill is introduced by the win screen as it unlocks; every other button by a hint of its own.
    for (const ButtonEntry& entry : ButtonCatalogue::ENTRIES)
        if (!entry.IsSkill()) {
            EXPECT_TRUE(hinted.count(entry.name)) << entry.name << " has no hint in tutorial.json";
        }
}

TEST_F(TutorialTest, TheFirstLevelAsksForADragUntilTheBeamFirstTurnsGreenAndThenShowsItsButtonHint) {
    user.SetCurrentLevelId(1);
    panel->ShowTutorial();
    AimHint* aim = panel->GetAimHint();
    ASSERT_NE(aim, nullptr);
    EXPECT_TRUE(aim->Showing());
    EXPECT_TRUE(Shown().empty()) << "one lesson at a time: the button hint waits for the first aim";
    GameObject* words = aim->Object().FindDeep("Text");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->GetComponent<Text>()->GetText(), "Drag to aim");
    // The finger drags across the view while the lesson waits.
    RectTransform* finger = aim->Object().FindDeep("Finger")->GetComponent<RectTransform>();
    // The starting values lie far outside any position, so the first frame replaces both.
    float least = 1e9f, most = -1e9f;
    for (int frame = 0; frame < 100; ++frame) {
        Frames(1);
        least = std::min(least, finger->AnchoredPosition().x);
        most = std::max(most, finger->AnchoredPosition().x);
    }
    EXPECT_GT(most - least, AimHint::SWEEP);
    EXPECT_TRUE(aim->Showing()) << "looking at the floor is no aim";

    // Up to here there was no unit to aim at. The aim alone must end the lesson and bring up the
    // Power hint, with no second call of ShowTutorial.
    Enemy* unit = Spawn(AHEAD);
    Aim(unit->Object().Position());
    EXPECT_FALSE(aim->Showing());
    EXPECT_EQ(Shown(), std::set<std::string>{"Power"});
    AimAway();
    EXPECT_FALSE(aim->Showing()) << "once learnt, it stays away";

    ShowInLevel(2);
    EXPECT_FALSE(aim->Showing()) << "the other levels have no aim lesson";
}
