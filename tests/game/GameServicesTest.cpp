// The hub's follow-ups go to whatever services are installed, after the event's subscribers (the unlock
// sound before them), in their order.
#include "GameFixture.h"
#include "app/AppServices.h"
#include "game/GameServices.h"

#include <string>
#include <vector>

namespace {
// Turns each service call into a short text in one list, so the order across different hooks can
// be compared in one go. Level and report ids are part of the text; the two boss health numbers
// are not.
class RecordingServices : public GameServices {
public:
    std::vector<std::string> calls;

    void ShowLoadingScreen(UIController&) override { calls.push_back("loading screen"); }
    void InitPlayer(PlayerController&) override { calls.push_back("init player"); }
    void InitMaps(MapController&) override { calls.push_back("init maps"); }
    void InitScreens(UIController&) override { calls.push_back("init screens"); }
    void OpenSurvivalStart() override { calls.push_back("survival start"); }
    void LoadLevel(MapController&, int id) override { calls.push_back("level " + std::to_string(id)); }
    void LoadSurvivalMap(MapController&) override { calls.push_back("arena"); }
    void SetCanRotate(PlayerController&, bool status) override { calls.push_back(status ? "rotate" : "still"); }
    void UpdateBossHealth(UIController&, float, float) override { calls.push_back("boss health"); }
    void PlayLoseSound() override { calls.push_back("lose sound"); }
    void PlayUnlockSound() override { calls.push_back("unlock sound"); }
    void VibrateShort() override { calls.push_back("vibrate"); }
    void ShowInterstitial() override { calls.push_back("interstitial"); }
    void ReleaseSoundsAndMusic() override { calls.push_back("release sounds"); }
    void ReportLevelStart(int id) override { calls.push_back("report start " + std::to_string(id)); }
    void ReportLevelWin(int id) override { calls.push_back("report win " + std::to_string(id)); }
};

} // namespace

class GameServicesTest : public GameFixture {
protected:
    GameServicesTest() { GameServices::Install(&services); }
    // The body runs while services is still alive, so the hand-over to AppServices comes before
    // the recorder is destroyed.
    ~GameServicesTest() override { AppServices::Install(); }

    RecordingServices services;
};

TEST_F(GameServicesTest, EachRaiseCallsItsSubscribersThenItsFollowUps) {
    // Set before the start, so that the start and win reports below carry 4.
    user.SetCurrentLevelId(4);
    StartGame();
    std::vector<std::string>& calls = services.calls;
    // Subscribers write to the same list as the services. That shared list is what makes their
    // order relative to the follow-ups visible.
    Recorder recorder{&calls, "subscriber"};
    GameController::OnStartGameEvent.Subscribe({&recorder, &Recorder::Handle});
    GameController::SubscribeOnWinGameEvent({&recorder, &Recorder::Handle});
    GameController::SubscribeOnLoseGameEvent({&recorder, &Recorder::Handle});
    GameController::SubscribeOnEndSurvivalEvent({&recorder, &Recorder::Handle});
    GameController::SubscribeOnUnlockNewSkillEvent({&recorder, &Recorder::HandleId});
    struct Case {
        const char* what;
        void (*raise)();
        std::vector<std::string> calls;
    };
    // In four rows the subscriber comes first. The unlock row is the other way round: its sound is
    // recorded before the subscriber, whose text carries the 2 passed to UnlockNewSkill. The
    // lambda there captures nothing, which is what lets it convert to the plain function pointer
    // in Case.
    const Case cases[] = {
        {"start", &GameFlow::StartGameEvent, {"subscriber", "report start 4"}},
        {"win", &GameFlow::WinGameEvent, {"subscriber", "interstitial", "report win 4"}},
        {"lose", &GameFlow::LoseGameEvent, {"subscriber", "lose sound", "vibrate", "interstitial"}},
        {"survival end", &GameFlow::EndSurvivalEvent, {"subscriber", "vibrate", "interstitial"}},
        {"unlock", [] { GameFlow::UnlockNewSkill(2); }, {"unlock sound", "subscriber:2 skin 1"}},
    };
    for (const Case& c : cases) {
        // Drops what StartGame and the earlier rows recorded. The subscriptions themselves stay
        // for the whole loop, so a raise that also set off one of the other events would show up
        // as a second subscriber entry and fail its row.
        calls.clear();
        c.raise();
        EXPECT_EQ(calls, c.calls) << c.what;
    }
}
