/*
 * Drives the static game controller through its life: staged start, events, saves, clearing and
 * removal. Tests write saved files or change the authored assets first, then call StartGame,
 * because loading happens during that start. After that they raise events or change progress, and
 * compare the files on disk with what the controller holds in memory. Recorders subscribed to the
 * events show the order in which subscribers, state changes and saves happen.
 */
#include "GameFixture.h"
#include "game/PrefsSettings.h"
#include "platform/Prefs.h"

#include <filesystem>
#include <functional>

namespace {
// The directory is walked in no fixed order. That does no harm while callers expect an empty
// folder or a single name; a longer list would need sorting.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}
} // namespace

using GameControllerTest = GameFixture;

TEST_F(GameControllerTest, FirstLaunchLoadsSkillShopUserInOrderAndWritesOnlyWhenTheSkinIsApplied) {
    StartGame();
    // Each missing file leaves one "not found" line, so the order of these lines is the order of
    // loading.
    std::vector<std::string> notFound;
    for (const auto& line : LogLines())
        if (line.find("not found") != std::string::npos) notFound.push_back(line);
    // Stops the test on any other count, as the checks below index the list.
    ASSERT_EQ(notFound.size(), 3u);
    EXPECT_NE(notFound[0].find("SKILL_DATA.json"), std::string::npos);
    EXPECT_NE(notFound[1].find("SHOP_DATA.json"), std::string::npos);
    EXPECT_NE(notFound[2].find("USER_DATA.json"), std::string::npos);
    // Loading must not write defaults for the files it did not find.
    EXPECT_TRUE(FilesIn(DataDir().Path()).empty());

    // What the remote does when the player initialises it: the one start-up write.
    GameController::ChangeSkin(GameController::CurrentSkinId());
    EXPECT_EQ(FilesIn(DataDir().Path()), std::vector<std::string>{"USER_DATA.json"});
    EXPECT_EQ(Read("USER_DATA.json"),
              R"({"currentLevel":1,"currentSkin":1,"currentSkillProcess":1,"currentHighestScore":0})");
}

TEST_F(GameControllerTest, ASecondStartReadsTheSavedProgressBack) {
    Write("USER_DATA.json",
          R"({"currentLevel":7,"currentSkin":3,"currentSkillProcess":2,"currentHighestScore":41})");
    Write("SHOP_DATA.json", R"({"listOfSkinData":[{"id":1,"unlock":true},{"id":2,"unlock":true}]})");
    Write("SKILL_DATA.json", R"({"listOfSkillData":[{"id":1,"percent":100.0,"unlock":true},)"
                             R"({"id":2,"percent":33.333336,"unlock":false}]})");
    skills.ListOfSkill[2].percent = 12.0f; // beyond the saved list: keeps its authored state
    // The saved shop holds two skins, so this third one is not covered by the file and stays
    // unlocked as authored.
    shop.ListOfSkin[2].isUnlock = true;
    StartGame();

    EXPECT_EQ(GameController::CurrentLevelId(), 7);
    EXPECT_EQ(GameController::CurrentSkinId(), 3);
    EXPECT_EQ(GameController::CurrentSkillProgressId(), 2);
    EXPECT_EQ(GameController::CurrentHighestScore(), 41);
    std::vector<bool> skins;
    for (const Skin& s : GameController::ListOfSkin())
        skins.push_back(s.isUnlock);
    EXPECT_EQ(skins, (std::vector<bool>{true, true, true}));
    const auto& list = GameController::ListOfSkill();
    EXPECT_TRUE(list[0].isUnlock);
    // Exact equality is meant: a percent must come back from its text as the same float.
    EXPECT_EQ(list[1].percent, 33.333336f);
    EXPECT_EQ(list[2].percent, 12.0f);
    // Of the four skills only the first is saved as unlocked, which leaves 4 - 1 = 3.
    EXPECT_EQ(GameController::SkillNotUnlockCount(), 3);
}

TEST_F(GameControllerTest, SavedListsMatchByPositionAndExtraEntriesAreIgnored) {
    // Saved for a shop whose authored order was 3, 2, 1 and which had one skin more.
    Write("SHOP_DATA.json", R"({"listOfSkinData":[{"id":3,"unlock":false},{"id":2,"unlock":true},)"
                            R"({"id":1,"unlock":true},{"id":9,"unlock":true}]})");
    // The saved flags read false, true, true, true by position. The authored skins 1, 2 and 3 take
    // the first three and the fourth is dropped. Skin 1 is authored as unlocked and still ends up
    // locked, because the saved flag wins.
    StartGame();
    const auto& list = GameController::ListOfSkin();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[0].isUnlock); // id 1 takes the flag saved at position 0
    EXPECT_TRUE(list[1].isUnlock);
    EXPECT_TRUE(list[2].isUnlock);
    EXPECT_EQ(LogLinesWith("SHOP_DATA"), 0);
}

TEST_F(GameControllerTest, ACorruptUserFileIsKeptAsideAndTheGameStartsWithTheAuthoredValues) {
    // Level 4 differs from both the usual 1 and the 9 in the broken file, so the check below shows
    // which source the value came from.
    user.SetCurrentLevelId(4);
    Write("USER_DATA.json", R"({"currentLevel":9,"curr)");
    StartGame();
    EXPECT_EQ(GameController::CurrentLevelId(), 4);
    EXPECT_EQ(Read("USER_DATA.json.corrupt"), R"({"currentLevel":9,"curr)");
    EXPECT_EQ(LogLinesWith("USER_DATA.json"), 1);

    // The next save writes a whole new user file and must leave the kept copy as it was.
    GameController::ChangeSkin(1);
    EXPECT_EQ(Read("USER_DATA.json"),
              R"({"currentLevel":4,"currentSkin":1,"currentSkillProcess":1,"currentHighestScore":0})");
    EXPECT_EQ(Read("USER_DATA.json.corrupt"), R"({"currentLevel":9,"curr)");
}

TEST_F(GameControllerTest, ScreensHearAFlowEventBeforeTheLevelAndTheSaveComesAfterBoth) {
    StartGame();
    std::vector<std::string> calls;
    Recorder screens{&calls, "screens"}, level{&calls, "level"};
    GameController::SubscribeOnWinGameEvent({&screens, &Recorder::Handle});
    GameController::SubscribeOnWinGameEvent({&level, &Recorder::Handle});
    // Stands for a screen that changes a skill while the event is being raised. The new percent
    // can only be in the file if the save runs after the subscribers.
    struct SkillAdvance {
        void Advance() { GameController::ListOfSkill()[0].percent = 33.333336f; }
    } winScreen;
    GameController::SubscribeOnWinGameEvent({&winScreen, &SkillAdvance::Advance});

    // The third subscriber writes nothing to the list, so two names are expected, in the order of
    // subscription.
    GameController::WinGameEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"screens", "level"}));
    EXPECT_NE(Read("SKILL_DATA.json").find(R"({"id":1,"percent":33.333336,"unlock":false})"),
              std::string::npos);
    EXPECT_EQ(LogLinesWith("===> Win Game"), 1);

    // The level leaves with a callback made afresh; the screens stay.
    GameController::UnsubscribeOnWinGameEvent(GameController::Action(&level, &Recorder::Handle));
    calls.clear();
    GameController::WinGameEvent();
    EXPECT_EQ(calls, std::vector<std::string>{"screens"});
}

TEST_F(GameControllerTest, ChangeSkinCallsSubscribersBeforeStoringTheId) {
    StartGame();
    std::vector<std::string> calls;
    Recorder remote{&calls, "remote"};
    GameController::SubscribeOnChangeSkinEvent({&remote, &Recorder::HandleId});
    GameController::ChangeSkin(2);
    // The recorder gets the new id 2 while the controller still answers 1, so a subscriber can
    // compare the old skin with the new one.
    EXPECT_EQ(calls, std::vector<std::string>{"remote:2 skin 1"});
    EXPECT_EQ(GameController::CurrentSkinId(), 2);
    EXPECT_NE(Read("USER_DATA.json").find(R"("currentSkin":2)"), std::string::npos);
}

TEST_F(GameControllerTest, RaisesWithoutSubscribersOnlyDoTheirFollowUp) {
    StartGame();
    struct Case {
        const char* what;
        void (*raise)();
        const char* writes; // the saved file the raise writes, if any
    };
    const Case cases[] = {
        {"start", &GameController::StartGameEvent, "USER_DATA.json"},
        {"lose", &GameController::LoseGameEvent, nullptr},
        {"start survival", &GameController::StartSurvivalEvent, nullptr},
        {"end survival", &GameController::EndSurvivalEvent, "USER_DATA.json"},
        {"random skill", &GameController::UnlockRandomSkillSurvival, nullptr},
    };
    for (const Case& c : cases) {
        // Removed before each raise, so that a file found afterwards was written by this raise and
        // not by an earlier one.
        std::filesystem::remove(DataDir().File("USER_DATA.json"));
        c.raise();
        EXPECT_EQ(Has("USER_DATA.json"), c.writes != nullptr) << c.what;
    }
    GameController::UnlockNewSkill(2);
    EXPECT_TRUE(Has("SKILL_DATA.json"));
    // Nothing is checked after this call: it only has to return with nobody subscribed.
    GameController::UpdateScore(1);
}

TEST_F(GameControllerTest, TheNextLevelIsSavedAtOnceAndOtherChangesWithTheNextUserSave) {
    StartGame();
    GameController::PlayNextLevel();
    EXPECT_EQ(Read("USER_DATA.json"),
              R"({"currentLevel":2,"currentSkin":1,"currentSkillProcess":1,"currentHighestScore":0})");
    EXPECT_TRUE(Has("SKILL_DATA.json"));
    // These three changes stay in memory, so the file still shows level 2, process 1 and score 0.
    // The start event then writes them together as level 30, process 0 and score 12.
    GameController::UpdateSkillProcess(0);
    GameController::SetCurrentHighestScore(12);
    GameController::TestLevel(30);
    EXPECT_EQ(Read("USER_DATA.json"),
              R"({"currentLevel":2,"currentSkin":1,"currentSkillProcess":1,"currentHighestScore":0})");
    GameController::StartGameEvent();
    EXPECT_EQ(Read("USER_DATA.json"),
              R"({"currentLevel":30,"currentSkin":1,"currentSkillProcess":0,"currentHighestScore":12})");
}

TEST_F(GameControllerTest, UnlockSkinSavesTheShopAndModesSwitchOnlyThroughTheirOperations) {
    StartGame();
    GameController::UnlockSkin(3);
    EXPECT_EQ(
        Read("SHOP_DATA.json"),
        R"({"listOfSkinData":[{"id":1,"unlock":true},{"id":2,"unlock":false},{"id":3,"unlock":true}]})");

    EXPECT_EQ(GameController::GameMode(), GameMode::Normal);
    GameController::GoToSurvivalMode();
    // Going back to the survival start keeps the survival mode; only the call to normal mode below
    // leaves it.
    GameController::BackToStartSurival();
    EXPECT_EQ(GameController::GameMode(), GameMode::Survival);
    GameController::GoToNormalMode();
    EXPECT_EQ(GameController::GameMode(), GameMode::Normal);
}

TEST_F(GameControllerTest, SurvivalWarningIsUnseenUntilStored) {
    StartGame();
    EXPECT_FALSE(GameController::SurvivalFirstTime());
    GameController::SetSurvivalFirstTime(true);
    EXPECT_EQ(Prefs::GetString("Survival_Mode_First_Time"), "True");
    // Drops the values held in memory, so the answer below has to come from the stored settings.
    Prefs::Reload();
    EXPECT_TRUE(GameController::SurvivalFirstTime());
}

TEST_F(GameControllerTest, ClearDataResetsAssetsStoreAndFiles) {
    StartGame();
    // Skins, skills, level and settings are all moved off their authored values and the three
    // files written, so that each check after the clearing has something to undo.
    GameController::UnlockSkin(2);
    GameController::ListOfSkill()[1] = {"icon", 2, 66.66667f, true};
    GameController::UnlockNewSkill(2);
    GameController::TestLevel(5);
    GameController::StartGameEvent();
    PrefsSettings::SetBool("Audio_Sound", false);

    controller->ClearData();
    EXPECT_EQ(GameController::CurrentLevelId(), 1);
    EXPECT_FALSE(GameController::ListOfSkin()[1].isUnlock);
    // Skin 1 is authored as unlocked: clearing goes back to the authored state and does not lock
    // everything.
    EXPECT_TRUE(GameController::ListOfSkin()[0].isUnlock);
    EXPECT_EQ(GameController::ListOfSkill()[1].percent, 0.0f);
    EXPECT_FALSE(PrefsSettings::HasKey("Audio_Sound"));
    EXPECT_FALSE(Has("USER_DATA.json") || Has("SHOP_DATA.json") || Has("SKILL_DATA.json"));
}

TEST_F(GameControllerTest, FollowUpsComeAfterTheSubscribersInTheirOrder) {
    StartGame();
    std::vector<std::string> seen;
    // Looks at the disk and the log from inside the raise. "unsaved" and "0" mean that neither the
    // save nor the level's log line has happened when subscribers are called.
    struct Probe {
        std::function<void()> look;
        void Handle() { look(); }
    } probe{[&] {
        seen.push_back(Has("SKILL_DATA.json") ? "saved" : "unsaved");
        seen.push_back(std::to_string(LogLinesWith("win_level_")));
    }};
    GameController::SubscribeOnWinGameEvent({&probe, &Probe::Handle});
    GameController::WinGameEvent();
    EXPECT_EQ(seen, (std::vector<std::string>{"unsaved", "0"}));
    EXPECT_TRUE(Has("SKILL_DATA.json"));
    EXPECT_EQ(LogLinesWith("win_level_001"), 1);

    const auto& log = LogLines();
    // Gives the index of the first log line holding the text, or -1 if there is none.
    auto at = [&](const char* text) {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    GameController::StartGameEvent();
    EXPECT_LT(at("===> Win Game"), at("win_level_001"));
    EXPECT_LT(at("===> Start Game"), at("start_level_001"));
}

// The subscribers live in the controller's scene: when the controller goes, all nine events forget them,
// and a raise in the next scene calls none of them.
TEST_F(GameControllerTest, AControllerThatGoesLeavesNoSubscriberOnAnyEvent) {
    StartGame();
    std::vector<std::string> calls;
    // Outlives the controller it is subscribed through, so a callback left behind would be written
    // down here.
    Recorder gone{&calls, "gone"};
    const GameController::Action action{&gone, &Recorder::Handle};
    const GameController::IntAction withId{&gone, &Recorder::HandleId};
    GameController::OnStartGameEvent.Subscribe(action);
    GameController::SubscribeOnWinGameEvent(action);
    GameController::SubscribeOnLoseGameEvent(action);
    GameController::SubscribeOnStartSurvivalEvent(action);
    GameController::SubscribeOnEndSurvivalEvent(action);
    GameController::SubscribeOnUnlockNewSkillEvent(withId);
    GameController::SubscribeOnChangeSkinEvent(withId);
    GameController::SubscribeOnUpdateScoreEvent(withId);
    GameController::SubscribeOnUnlockRandomSkillSurvival(action);
    // The frames after this let the removal take effect before a second controller starts and the
    // events are raised again.
    GetScene().Destroy(&controller->Object());
    Frames(2);
    StartGame();
    GameController::StartGameEvent();
    GameController::WinGameEvent();
    GameController::LoseGameEvent();
    GameController::StartSurvivalEvent();
    GameController::EndSurvivalEvent();
    GameController::UnlockNewSkill(2);
    GameController::ChangeSkin(2);
    GameController::UpdateScore(1);
    GameController::UnlockRandomSkillSurvival();
    // A single callback left on any of the nine events would put a "gone" entry here.
    EXPECT_EQ(calls, std::vector<std::string>{});
}
