/*
 * Checks how the panels place and move their elements: the slides from start to home, the progress
 * badge and boss bar, the level label with its test input, the skip reward taken or declined, and
 * slide starts on a narrow screen. The slide tests build a table of rows while the elements rest
 * at home, then show the panels, step the clock and compare each element with its row. The
 * remaining tests drive the controllers and panels directly and read the widgets back. StartGame
 * has to run before a widget is read, because the accessors go through the controller it builds.
 */
#include "ScreensFixture.h"
#include "platform/Canvas.h"

#include "platform/InputField.h"
#include "platform/Screen.h"
#include "screens/GamePlaySurvivalPanel.h"
#include "screens/ResultSurvivalPanel.h"
#include "screens/StartSurvivalPanel.h"

#include <functional>
#include <vector>

namespace {
// One row of the slide table: where the element stands right after the show, where it rests, and
// the slide time in seconds. The rect belongs to the scene, so a row is usable only while that UI
// lives.
struct Entry {
    const char* element;
    RectTransform* rect;
    Vec2 start;
    Vec2 home;
    float duration;
};

// Tells the axis from the positions: equal y means x is the one that travels. The exact comparison
// works because horizontal rows copy the home y unchanged into their start.
bool Horizontal(const Entry& e) {
    return e.start.y == e.home.y;
}
} // namespace

class PanelEntryTest : public ScreensFixture {
protected:
    // Every animated element of the normal-mode and survival panels with its start position; side slides
    // start a screen width off, measured in canvas units as the positions are.
    std::vector<Entry> Entries() const {
        const float w = ui->Object().GetComponent<Canvas>()->Size().x;
        const StartPanel::Widgets& s = Start().GetWidgets();
        const GamePlayPanel::Widgets& p = Play().GetWidgets();
        const LosePanel::Widgets& l = Lose().GetWidgets();
        auto make = [](const char* name, RectTransform* rect, Vec2 start, Vec2 home, float duration) {
            return Entry{name, rect, start, home, duration};
        };
        std::vector<Entry> all;
        // Takes home from where the rect stands at this moment, so the table has to be built while
        // the elements rest; built after ShowAll it would record start positions as homes. The
        // home is passed to start so that a horizontal row can keep its y.
        auto add = [&](const char* name, RectTransform* rect, std::function<Vec2(Vec2)> start,
                       float duration) {
            all.push_back(
                make(name, rect, start(rect->AnchoredPosition()), rect->AnchoredPosition(), duration));
        };
        // Vertical rows like this one ignore the home: the start x is 0 whatever the home x is,
        // and the slide then moves y alone.
        add(
            "start", RectOf(s.startButton), [](Vec2) { return Vec2(0, -200); }, 1.0f);
        add(
            "settings", RectOf(s.settingButton), [](Vec2 h) { return Vec2(-100, h.y); }, 1.0f);
        add(
            "shop", RectOf(s.shopButton), [](Vec2 h) { return Vec2(200, h.y); }, 1.0f);
        add(
            "survival", RectOf(s.survivalButton), [](Vec2) { return Vec2(0, -400); }, 1.0f);
        add(
            "back", RectOf(p.backButton), [](Vec2 h) { return Vec2(-100, h.y); }, 1.0f);
        add(
            "skip", RectOf(p.skipButton), [](Vec2 h) { return Vec2(200, h.y); }, 1.0f);
        add(
            "progress", p.processBarRectTrans, [](Vec2) { return Vec2(0, 100); }, 1.0f);
        // From here the lose rows take 0.5 s against 1 s for the rows above; the first test tells
        // the two groups apart by looking between those times.
        add(
            "lose title", l.loseTitleRectTrans, [w](Vec2 h) { return Vec2(-w, h.y); }, 0.5f);
        add(
            "retry", RectOf(l.retryButton), [w](Vec2 h) { return Vec2(w, h.y); }, 0.5f);
        add(
            "lose skip", RectOf(l.skipButton), [w](Vec2 h) { return Vec2(-w, h.y); }, 0.5f);
        const StartSurvivalPanel::Widgets& ss = Panels().startSurvivalPanel->GetWidgets();
        const GamePlaySurvivalPanel::Widgets& sp = Panels().gamePlaySurvivalPanel->GetWidgets();
        const ResultSurvivalPanel::Widgets& r = Panels().resultSurvivalPanel->GetWidgets();
        // The fixture's RectOf takes a Button, so the text rows need their own lookup.
        auto rectOf = [](const Text* t) { return t->Object().GetComponent<RectTransform>(); };
        add(
            "survival start", RectOf(ss.startButton), [](Vec2) { return Vec2(0, -200); }, 1.0f);
        add(
            "survival settings", RectOf(ss.settingButton), [](Vec2 h) { return Vec2(-100, h.y); }, 1.0f);
        add(
            "survival shop", RectOf(ss.shopButton), [](Vec2 h) { return Vec2(200, h.y); }, 1.0f);
        add(
            "back to normal", RectOf(ss.backToNormalButton), [](Vec2) { return Vec2(0, -400); }, 1.0f);
        add(
            "survival back", RectOf(sp.backButton), [](Vec2 h) { return Vec2(-100, h.y); }, 1.0f);
        // The one vertical row whose start depends on its home: a home y of -50 would give a start
        // y of 150.
        add(
            "survival score", rectOf(sp.scoreText), [](Vec2 h) { return Vec2(0, h.y + 200); }, 1.0f);
        add(
            "result title", r.resultTitleRectTrans, [w](Vec2 h) { return Vec2(-w, h.y); }, 0.5f);
        add(
            "continue", RectOf(r.continueButton), [w](Vec2 h) { return Vec2(w, h.y); }, 0.5f);
        add(
            "result back", RectOf(r.backButton), [w](Vec2 h) { return Vec2(-w, h.y); }, 0.5f);
        add(
            "result score", rectOf(r.scoreText), [w](Vec2 h) { return Vec2(w, h.y); }, 0.5f);
        add(
            "best score", rectOf(r.highestScoreText), [w](Vec2 h) { return Vec2(w, h.y); }, 0.5f);
        return all;
    }
    // Opens six panels without running a frame, so a caller can read the exact start positions
    // straight afterwards.
    void ShowAll() {
        // The first-run warning would stand the game still; it is not what this looks at.
        GameController::SetSurvivalFirstTime(true);
        UIController::ShowStartPanel();
        UIController::ShowGamePlayPanel();
        UIController::ShowLosePanel();
        UIController::ShowStartSurvivalPanel();
        UIController::ShowGamePlaySurvivalPanel();
        UIController::ShowResultSurvivalPanel();
        UIController::ResultEndScore(3);
    }
};

TEST_F(PanelEntryTest, EveryElementStartsAtItsStartPositionAndSlidesOneAxisHome) {
    StartGame();
    // The start panel is already open and its slides last 1 s; 1.5 s brings them to rest, so
    // Entries reads true homes.
    Advance(1.5);
    const std::vector<Entry> entries = Entries();
    ShowAll();
    // No frame has run since the show, so the start position must be set by the show call itself
    // and not by the first step of the slide.
    for (const Entry& e : entries) {
        EXPECT_FLOAT_EQ(e.rect->AnchoredPosition().x, e.start.x) << e.element;
        EXPECT_FLOAT_EQ(e.rect->AnchoredPosition().y, e.start.y) << e.element;
    }
    Frames(1);
    for (const Entry& e : entries) {
        // Only one coordinate moves; the other keeps its start value, so the vertical slides end at x 0.
        const Vec2 now = e.rect->AnchoredPosition();
        if (Horizontal(e))
            EXPECT_FLOAT_EQ(now.y, e.start.y) << e.element;
        else
            EXPECT_FLOAT_EQ(now.x, e.start.x) << e.element;
    }
    // Together with the single frame before it, this lies between the two durations: the 0.5 s
    // slides have arrived and the 1 s slides are still moving.
    Advance(0.6);
    for (const Entry& e : entries) {
        bool done = e.duration <= 0.5f;
        const Vec2 now = e.rect->AnchoredPosition();
        const float along = Horizontal(e) ? now.x : now.y;
        const float home = Horizontal(e) ? e.home.x : e.home.y;
        // Comparing the two truth values checks both directions: a short slide that is late fails,
        // and so does a long one that is home too early. The float comparison is exact, so a
        // finished slide has to land on the home value itself.
        EXPECT_EQ(along == home, done) << e.element;
    }
    // Brings the total just past 1.1 s, beyond the longest slide. Only the moving coordinate is
    // compared with home, since a vertical slide stays at x 0 even where the recorded home x
    // differs.
    Advance(0.5);
    for (const Entry& e : entries) {
        const Vec2 now = e.rect->AnchoredPosition();
        if (Horizontal(e))
            EXPECT_FLOAT_EQ(now.x, e.home.x) << e.element;
        else
            EXPECT_FLOAT_EQ(now.y, e.home.y) << e.element;
    }
}

TEST_F(PanelEntryTest, ClosingMidSlideLeavesElementsWhereTheyAreAndShowingAgainStartsOver) {
    StartGame();
    Advance(1.5);
    const std::vector<Entry> entries = Entries();
    ShowAll();
    // Shorter than both durations, so each element is caught between its start and its home.
    Advance(0.2);
    std::vector<Vec2> halfway;
    for (const Entry& e : entries)
        halfway.push_back(e.rect->AnchoredPosition());
    UIController::CloseStartPanel();
    UIController::CloseGamePlayPanel();
    UIController::CloseLosePanel();
    UIController::CloseStartSurvivalPanel();
    UIController::CloseGamePlaySurvivalPanel();
    UIController::CloseResultSurvivalPanel();
    // A slide still running would need at most another 0.8 s to get home, so positions unchanged
    // after 1 s show that closing stopped it.
    Advance(1.0);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_FLOAT_EQ(entries[i].rect->AnchoredPosition().x, halfway[i].x) << entries[i].element;
        EXPECT_FLOAT_EQ(entries[i].rect->AnchoredPosition().y, halfway[i].y) << entries[i].element;
    }
    // Shown again from the halfway positions, the elements must return to the starts recorded
    // earlier. The survival score is the telling row: its start is home y plus 200, so the halfway
    // y must not be taken for a new home.
    ShowAll();
    for (const Entry& e : entries) {
        EXPECT_FLOAT_EQ(e.rect->AnchoredPosition().x, e.start.x) << e.element;
        EXPECT_FLOAT_EQ(e.rect->AnchoredPosition().y, e.start.y) << e.element;
    }
}

TEST_F(ScreensFixture, ProgressShowsThePlaceInTheBlockOfEightAndTheBossBarOnEveryEighth) {
    StartGame();
    const GamePlayPanel::Widgets& w = Play().GetWidgets();
    // The badge number is the level modulo 8: 9 gives 1 and 15 gives 7, while 8 and 16 give 0 and
    // show the boss bar. Levels 9 and 3 each follow a boss level, so the switch back to the badge
    // is covered too.
    const struct {
        int level;
        const char* sprite; // null: the boss bar instead
    } cases[] = {{8, nullptr},
                 {9, "level_progress_1"},
                 {15, "level_progress_7"},
                 {16, nullptr},
                 {3, "level_progress_3"}};
    for (const auto& c : cases) {
        user.SetCurrentLevelId(c.level);
        // A leftover value other than full, so the 1.0 expected on boss levels can come only from
        // the show refilling the bar.
        w.bossHealthCoreImage->SetFillAmount(0.2f);
        UIController::ShowGamePlayPanel();
        if (c.sprite) {
            EXPECT_TRUE(w.levelProgressImage->Object().ActiveSelf()) << c.level;
            EXPECT_FALSE(w.bossHealthBar->ActiveSelf()) << c.level;
            // Stops the test here on a null sprite, because the next line dereferences it.
            ASSERT_NE(w.levelProgressImage->GetSprite(), nullptr);
            EXPECT_EQ(w.levelProgressImage->GetSprite()->name, c.sprite) << c.level;
        } else {
            EXPECT_FALSE(w.levelProgressImage->Object().ActiveSelf()) << c.level;
            EXPECT_TRUE(w.bossHealthBar->ActiveSelf()) << c.level;
            EXPECT_FLOAT_EQ(w.bossHealthCoreImage->FillAmount(), 1.0f) << c.level;
        }
        UIController::CloseGamePlayPanel();
    }
}

TEST_F(ScreensFixture, BossBarFillIsClampedToItsTrack) {
    StartGame();
    Image* core = Play().GetWidgets().bossHealthCoreImage;
    const struct {
        // 150 of 100 would be 1.5 and is cut to 1; -5 of 100 would be -0.05 and is raised to 0; 25
        // of 100 passes through as 0.25. With 0 of 0 a plain division gives NaN, so an empty
        // maximum has to yield 0.
        float health, max, fill;
    } cases[] = {{150, 100, 1.0f}, {-5, 100, 0.0f}, {25, 100, 0.25f}, {0, 0, 0.0f}};
    for (const auto& c : cases) {
        GameController::UpdateBossHealth(c.health, c.max);
        EXPECT_FLOAT_EQ(core->FillAmount(), c.fill) << c.health << "/" << c.max;
    }
}

TEST_F(ScreensFixture, LevelLabelFollowsTheLevelAndTheTestInputTakesOnlyNumbers) {
    user.SetCurrentLevelId(12);
    StartGame();
    Text* label = Start().GetWidgets().levelText;
    EXPECT_EQ(label->GetText(), "Level 12");

    InputField* input = Start().GetWidgets().inputField;
    input->SetText("5");
    // An accepted number changes the level, refreshes the label and empties the field, all within
    // this call.
    Start().TestLevel();
    EXPECT_EQ(GameController::CurrentLevelId(), 5);
    EXPECT_EQ(label->GetText(), "Level 5");
    EXPECT_EQ(input->GetText(), "");

    // Refused text leaves the level, the label and the typed text as they were. The case 4x shows
    // that the whole text must be a number: a parser content with leading digits would go to level
    // 4.
    for (const char* bad : {"", "abc", "4x"}) {
        // With the digit filter off, the text reaches TestLevel as written, so the refusal tested
        // is TestLevel's own.
        input->SetDigitsOnly(false);
        input->SetText(bad);
        Start().TestLevel();
        EXPECT_EQ(GameController::CurrentLevelId(), 5) << bad;
        EXPECT_EQ(label->GetText(), "Level 5") << bad;
        EXPECT_EQ(input->GetText(), bad);
    }
}

TEST_F(ScreensFixture, DecliningTheRewardOfSkipChangesNothing) {
    StartGame();
    user.SetCurrentLevelId(4);
    GameController::StartGameEvent();
    // The click only brings up the rewarded video; the level moves once the reward is taken, so
    // declining must leave both the level and the open panel alone.
    Play().GetWidgets().skipButton->Click();
    DeclineReward();
    EXPECT_EQ(GameController::CurrentLevelId(), 4);
    EXPECT_TRUE(Open(Play()));
    EXPECT_FALSE(Open(Start()));

    GameController::LoseGameEvent();
    Lose().GetWidgets().skipButton->Click();
    DeclineReward();
    EXPECT_EQ(GameController::CurrentLevelId(), 4);
    EXPECT_TRUE(Open(Lose()));
    EXPECT_FALSE(Open(Start()));

    // The same button once more: a declined offer must not use it up, and taking the reward now
    // moves level 4 to 5 and returns to the start panel.
    Lose().GetWidgets().skipButton->Click();
    AcceptReward();
    EXPECT_EQ(GameController::CurrentLevelId(), 5);
    EXPECT_FALSE(Open(Lose()));
    EXPECT_TRUE(Open(Start()));
}

TEST_F(ScreensFixture, SideSlidesStartWhollyOffANarrowScreen) {
    // Set before StartGame, so the UI is built for this width.
    Screen::SetSize(540, 960);
    // Starts the first skill high enough for the win shown below to complete it, which is what
    // brings up the unlock choice.
    skills.ListOfSkill[0].percent = 70.0f;
    StartGame();
    // Runs past the loading screen and the start panel's own slides.
    Advance(4.0);
    // Works in screen pixels. An edge that just touches the border counts as outside: a right edge
    // at 0 or a left edge at 540 passes.
    auto offScreen = [](Button* b) {
        const UiRect r = b->Object().GetComponent<RectTransform>()->ScreenRect();
        return r.Max().x <= 0.0f || r.min.x >= 540.0f;
    };
    UIController::ShowLosePanel();
    const UiRect title = Lose().GetWidgets().loseTitleRectTrans->ScreenRect();
    EXPECT_LE(title.Max().x, 0.0f) << "the lose title shows during its slide start";
    EXPECT_TRUE(offScreen(Lose().GetWidgets().retryButton));
    EXPECT_TRUE(offScreen(Lose().GetWidgets().skipButton));
    UIController::CloseLosePanel();

    // The win panel's choice at 100 %: UNLOCK and LOSE IT wait 0.8 s off screen before sliding in.
    UIController::ShowWinPanel();
    // At 1.1 s after the show the buttons are still waiting, so the 0.8 s wait cannot begin with
    // the show itself.
    Advance(0.6 + 0.5);
    // Checked first, because an inactive button could be off screen without proving anything about
    // the wait.
    ASSERT_TRUE(Shown(Win().GetWidgets().unlockButton));
    EXPECT_TRUE(offScreen(Win().GetWidgets().unlockButton)) << "UNLOCK shows half during the wait";
    EXPECT_TRUE(offScreen(Win().GetWidgets().loseItButton)) << "LOSE IT shows half during the wait";
}
