/*
 * Checks how wins fill the current skill and what the win screen then offers. A win adds a third
 * to the skill's percent, up to 100; when full, the next button gives way to unlock and lose it,
 * and that choice moves the queue of skill ids. Tests set the skill list or the saved user data
 * before StartGame, since the queue is built from them, then show the win screen and compare its
 * widgets with the skill list and the progress id.
 */
#include "ScreensFixture.h"

#include "game/PrefsSettings.h"
#include "game/SavedRecords.h"
#include "screens/NumberCounter.h"

#include <deque>
#include <string>
#include <vector>

namespace {
std::string TextOf(const WinPanel& win) {
    return win.GetWidgets().percentText->GetText();
}
} // namespace

TEST_F(ScreensFixture, ThreeWinsFromZeroFillTheSkillAndTheThirdOffersTheChoice) {
    StartGame();
    const WinPanel::Widgets& w = Win().GetWidgets();
    // The label rounds to whole percent, so 66.67 shows as 67%, while the stored value keeps its
    // fraction.
    const struct {
        const char* shown;
        float percent;
        bool choice;
    } wins[] = {{"33%", 33.333336f, false}, {"67%", 66.66667f, false}, {"100%", 100.0f, true}};
    for (const auto& win : wins) {
        ShowWinAndSettle();
        EXPECT_EQ(TextOf(Win()), win.shown);
        EXPECT_FLOAT_EQ(skills.ListOfSkill[0].percent, win.percent);
        // The image's fill runs from 0 to 1, hence the division by 100.
        EXPECT_NEAR(w.skillFill_Image->FillAmount(), win.percent / 100.0f, 1e-5f);
        EXPECT_EQ(Shown(w.nextButton), !win.choice) << win.shown;
        EXPECT_EQ(Shown(w.unlockButton), win.choice) << win.shown;
        EXPECT_EQ(Shown(w.loseItButton), win.choice) << win.shown;
        UIController::CloseWinPanel();
    }
    // Closing the panel without choosing leaves the full skill at 100.
    EXPECT_EQ(skills.ListOfSkill[0].percent, 100.0f);
}

TEST_F(ScreensFixture, ChoiceButtonsSlideInFromTheScreenEdges) {
    // 70 plus a third passes 100 and is capped there, so a single win brings up the choice.
    skills.ListOfSkill[0].percent = 70.0f;
    StartGame();
    const WinPanel::Widgets& w = Win().GetWidgets();
    // The resting places are read before the panel opens, because the slide moves the buttons away
    // from them.
    const Vec2 unlockHome = RectOf(w.unlockButton)->AnchoredPosition();
    const Vec2 loseHome = RectOf(w.loseItButton)->AnchoredPosition();
    UIController::ShowWinPanel();
    Advance(0.6);
    // The skill block has popped; the choice waits 0.8 s off screen.
    EXPECT_GT(RectOf(w.unlockButton)->AnchoredPosition().x, unlockHome.x + 200.0f);
    EXPECT_LT(RectOf(w.loseItButton)->AnchoredPosition().x, loseHome.x - 200.0f);
    Advance(1.5);
    EXPECT_FLOAT_EQ(RectOf(w.unlockButton)->AnchoredPosition().x, unlockHome.x);
    EXPECT_FLOAT_EQ(RectOf(w.loseItButton)->AnchoredPosition().x, loseHome.x);
}

TEST_F(ScreensFixture, CountFromZeroToThirtyThreeStepsByTwoEveryThirtiethOfASecond) {
    StartGame();
    GameObject* o = GetScene().CreateObject("Counter");
    Text* label = o->AddComponent<Text>();
    NumberCounter* counter = o->AddComponent<NumberCounter>();
    counter->text = label;
    std::vector<std::string> written;
    counter->UpdateText(0, 33, "0'%'");
    written.push_back(label->GetText());
    for (int frame = 0; frame < 90; ++frame) {
        // Only changes are noted, so the frames between two steps add nothing to the list.
        Frames(1);
        if (label->GetText() != written.back()) written.push_back(label->GetText());
    }
    std::vector<std::string> expected;
    // The first step lands at once, over the starting value.
    for (int v = 2; v <= 32; v += 2)
        expected.push_back(std::to_string(v) + "%");
    // From 32 a full step would give 34; the count stops at its target instead, so the last step
    // is one.
    expected.push_back("33%");
    EXPECT_EQ(written, expected);
}

TEST_F(ScreensFixture, ClosingDuringTheCountLeavesTheLastValueWritten) {
    StartGame();
    UIController::ShowWinPanel();
    Advance(0.55 + 0.2);
    const std::string during = TextOf(Win());
    UIController::CloseWinPanel();
    Advance(1.0);
    EXPECT_EQ(TextOf(Win()), during);
    // Shows that the close fell inside the count. A finished count would stand still too, and the
    // comparison above would prove nothing.
    EXPECT_NE(during, "33%");
}

TEST_F(ScreensFixture, OffersStartAtTheSavedSkillInProgressAndWrapAround) {
    // The third value is the skill in progress. It has to be on disk before StartGame for the
    // queue to begin there.
    PrefsSettings::SaveJson(GameController::UserData(1, 1, 3, 0), GameController::FILE_USER_DATA);
    StartGame();
    EXPECT_EQ(Win().QueuedSkillIds(), (std::deque<int>{3, 4, 1, 2}));
    EXPECT_EQ(Win().CurrentSkill()->idSkill, 3);
    EXPECT_EQ(GameController::CurrentSkillProgressId(), 3);
}

TEST_F(ScreensFixture, LosingASkillSendsItToTheBackAtFullAndTheNextOneTakesOverWithItsOwnPercent) {
    // The two skills get different percents, so a progress value carried over from the lost skill
    // would show.
    skills.ListOfSkill[0].percent = 70.0f;
    skills.ListOfSkill[1].percent = 33.333336f;
    StartGame();
    ShowWinAndSettle();
    ASSERT_TRUE(Shown(Win().GetWidgets().loseItButton));
    Win().GetWidgets().loseItButton->Click();
    Frames(1);
    EXPECT_EQ(Win().QueuedSkillIds(), (std::deque<int>{2, 3, 4, 1}));
    EXPECT_EQ(GameController::CurrentSkillProgressId(), 2);
    EXPECT_FLOAT_EQ(Win().CurrentPercent(), 33.333336f);
    // Losing a skill does not empty it: it waits at the back, full and still locked.
    EXPECT_EQ(skills.ListOfSkill[0].percent, 100.0f);
    EXPECT_FALSE(skills.ListOfSkill[0].isUnlock);
    EXPECT_FALSE(Open(Win()));
    EXPECT_TRUE(Open(Start()));
}

TEST_F(ScreensFixture, LosingTheOnlyLockedSkillKeepsItCurrentAndTheNextWinOffersItAgain) {
    // Only the skill with id 1 stays locked, so the queue holds one entry and sending it to the
    // back puts it in front again.
    for (int i = 1; i < 4; ++i)
        skills.ListOfSkill[i].isUnlock = true;
    skills.ListOfSkill[0].percent = 100.0f;
    StartGame();
    ShowWinAndSettle();
    Win().GetWidgets().loseItButton->Click();
    Frames(1);
    EXPECT_EQ(Win().CurrentSkill()->idSkill, 1);
    ShowWinAndSettle();
    EXPECT_TRUE(Shown(Win().GetWidgets().unlockButton));
    EXPECT_FALSE(Shown(Win().GetWidgets().nextButton));
}

TEST_F(ScreensFixture, DecliningTheUnlockRewardKeepsTheChoiceAndAcceptingUnlocksTheSkill) {
    skills.ListOfSkill[0].percent = 70.0f;
    StartGame();
    // Taken before the win: the level must stay the same while the choice is open and go up by one
    // only once the reward unlocks the skill.
    const int level = GameController::CurrentLevelId();
    ShowWinAndSettle();
    Win().GetWidgets().unlockButton->Click();
    DeclineReward();
    EXPECT_FALSE(skills.ListOfSkill[0].isUnlock);
    EXPECT_EQ(GameController::CurrentLevelId(), level);
    EXPECT_TRUE(Open(Win()));
    EXPECT_TRUE(Shown(Win().GetWidgets().unlockButton));
    EXPECT_TRUE(Shown(Win().GetWidgets().loseItButton));

    Win().GetWidgets().unlockButton->Click();
    AcceptReward();
    EXPECT_TRUE(skills.ListOfSkill[0].isUnlock);
    EXPECT_EQ(GameController::CurrentLevelId(), level + 1);
    EXPECT_EQ(GameController::CurrentSkillProgressId(), 2);
    // An unlocked skill leaves the queue, whereas a lost one goes to its back.
    EXPECT_EQ(Win().QueuedSkillIds(), (std::deque<int>{2, 3, 4}));
    EXPECT_TRUE(Open(Start()));
}

TEST_F(ScreensFixture, OnceEverySkillIsUnlockedOnlyTheNextButtonShows) {
    for (int i = 1; i < 4; ++i)
        skills.ListOfSkill[i].isUnlock = true;
    skills.ListOfSkill[0].percent = 70.0f;
    StartGame();
    ShowWinAndSettle();
    Win().GetWidgets().unlockButton->Click();
    AcceptReward();
    // Skill ids begin at 1, so 0 stands for no skill left to fill.
    EXPECT_EQ(GameController::CurrentSkillProgressId(), 0);
    ShowWinAndSettle();
    EXPECT_FALSE(Win().GetWidgets().skillPanelRectTrans->Object().ActiveSelf());
    EXPECT_TRUE(Shown(Win().GetWidgets().nextButton));
    EXPECT_FALSE(Shown(Win().GetWidgets().unlockButton));
}

TEST_F(ScreensFixture, AWinReportedTwiceAtOnceAdvancesTheSkillOnce) {
    StartGame();
    GameController::StartGameEvent();
    // No frame runs between the two reports, so the second comes before the panel could open.
    // Counting both would show 67%.
    GameController::WinGameEvent();
    GameController::WinGameEvent();
    Advance(3.5);
    EXPECT_TRUE(Open(Win()));
    EXPECT_EQ(TextOf(Win()), "33%");
    EXPECT_FLOAT_EQ(skills.ListOfSkill[0].percent, 33.333336f);
}

TEST_F(ScreensFixture, AHandEditedProgressIdOutsideTheListStartsTheLineAtTheFirstSkill) {
    // The list has ids 1 to 4; a saved 9 matches none, and the queue starts at 1.
    PrefsSettings::SaveJson(GameController::UserData(1, 1, 9, 0), GameController::FILE_USER_DATA);
    StartGame();
    EXPECT_EQ(Win().QueuedSkillIds(), (std::deque<int>{1, 2, 3, 4}));
    EXPECT_EQ(GameController::CurrentSkillProgressId(), 1);
    ShowWinAndSettle();
    EXPECT_EQ(TextOf(Win()), "33%");
}

TEST_F(ScreensFixture, TheSkillBlockNamesTheSkillItFillsAndFollowsTheQueue) {
    skills.ListOfSkill[0].percent = 70.0f;
    StartGame();
    const Text* name = Win().GetWidgets().skillNameText;
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), "BLACK HOLE");
    ShowWinAndSettle();
    Win().GetWidgets().loseItButton->Click();
    // The label is read again through the same pointer once the queue has moved from skill 1 to
    // skill 2.
    Frames(2);
    EXPECT_EQ(name->GetText(), "ICE FREEZE") << "the next skill in line takes the block";
}

TEST_F(ScreensFixture, ProgressNumbersAtTheEndsOfTheirRangeShowAsTheNearestSoundOnes) {
    // The asset can hold these when code or an authored file sets them; the panel keeps them in range.
    user.SetCurrentSkillProgressId(-2147483647 - 1);
    // Adding a third to 1e30 changes nothing, so only a cap can bring the label to 100%. The NaN
    // sits in the next skill, where it must not disturb the queue or the current one.
    skills.ListOfSkill[0].percent = 1e30f;
    skills.ListOfSkill[1].percent = NAN;
    StartGame();
    EXPECT_EQ(Win().QueuedSkillIds(), (std::deque<int>{1, 2, 3, 4}));
    ShowWinAndSettle();
    EXPECT_EQ(TextOf(Win()), "100%");
    EXPECT_EQ(skills.ListOfSkill[0].percent, 100.0f);
    EXPECT_TRUE(Shown(Win().GetWidgets().unlockButton));
}
