/*
 * Runs the game's flow events against the audio and vibration controllers, with a recording phone
 * underneath. The fixture installs the phone and builds both controllers before a test calls
 * StartGame. A test then subscribes a probe or makes a level move and reads two records: the pulse
 * lengths in phone.pulses and the names of the clips now playing. What a probe sees during an
 * event tells what ran before the subscribers; what the test sees afterwards tells what followed
 * them.
 */
#include "GameFixture.h"
#include "platform/AudioSource.h"
#include "platform/Vibrator.h"
#include "services/AudioController.h"
#include "services/VibrationController.h"

#include <functional>

namespace {
// Only the Vibrate overload with a single length leaves a record, so an empty pulses says nothing
// about default or pattern vibrations.
class RecordingVibrator : public Vibrator {
public:
    std::vector<int64_t> pulses;
    bool IsOnMobile() const override { return true; }
    void VibrateDefault() override {}
    void Vibrate(int64_t milliseconds) override { pulses.push_back(milliseconds); }
    void Vibrate(const std::vector<int64_t>&, int) override {}
    bool HasVibrator() override { return true; }
    void Cancel() override {}
};

// Lets a lambda be subscribed where an object and a member function are wanted. The subscription
// holds the probe's address, so the probe must be alive at each raise.
struct Probe {
    std::function<void()> look;
    void Handle() { look(); }
};
} // namespace

class GameFlowServices : public GameFixture {
protected:
    GameFlowServices() {
        Vibrator::SetOverride(&phone);
        Scene::BuildScope build(GetScene());
        audio = GetScene().CreateObject("AudioController")->AddComponent<AudioController>();
        audio->LoadAuthoredLists();
        auto* vibration = GetScene().CreateObject("VibrationController")->AddComponent<VibrationController>();
        // An arbitrary length that the tests look for in phone.pulses.
        vibration->shortVibration = 40;
    }
    // The body runs before the members are destroyed, so the static override is cleared while
    // phone still exists.
    ~GameFlowServices() override { Vibrator::SetOverride(nullptr); }

    std::vector<std::string> PlayingClips() const {
        std::vector<std::string> names;
        for (AudioSource* s : audio->activeSounds)
            if (s->IsPlaying() && s->Clip()) names.push_back(s->Clip()->Name());
        return names;
    }

    RecordingVibrator phone;
    AudioController* audio = nullptr;
};

TEST_F(GameFlowServices, ALossSoundsAndBuzzesAfterTheSubscribers) {
    StartGame();
    // Starts at a count neither list reaches, so a probe that is never called fails the zero
    // checks below.
    size_t pulsesSeen = 99, soundsSeen = 99;
    Probe probe{[&] {
        pulsesSeen = phone.pulses.size();
        soundsSeen = PlayingClips().size();
    }};
    GameController::SubscribeOnLoseGameEvent({&probe, &Probe::Handle});
    GameController::LoseGameEvent();
    EXPECT_EQ(pulsesSeen, 0u);
    EXPECT_EQ(soundsSeen, 0u);
    EXPECT_EQ(phone.pulses, std::vector<int64_t>{40});
    EXPECT_EQ(PlayingClips().size(), 1u);
}

TEST_F(GameFlowServices, TheEndOfASurvivalRunSavesThenBuzzes) {
    StartGame();
    // The score is set only inside the subscriber, so 23 in the file shows that it was written
    // during the event and not before it.
    Probe probe{[&] { GameController::SetCurrentHighestScore(23); }};
    GameController::SubscribeOnEndSurvivalEvent({&probe, &Probe::Handle});
    GameController::EndSurvivalEvent();
    EXPECT_NE(Read("USER_DATA.json").find(R"("currentHighestScore":23)"), std::string::npos);
    EXPECT_EQ(phone.pulses, std::vector<int64_t>{40});
}

TEST_F(GameFlowServices, LevelMovesReleaseSoundsButTheWayBackToNormalModeDoesNot) {
    StartGame();
    struct Case {
        const char* what;
        void (*move)();
        bool releases;
    };
    const Case cases[] = {
        {"next", &GameController::PlayNextLevel, true},
        {"skip", &GameController::SkipToNextLevel, true},
        {"retry", &GameController::RetryCurrentLevel, true},
        {"back to survival start", &GameController::BackToStartSurival, true},
        {"normal mode", &GameController::GoToNormalMode, false},
    };
    for (const Case& c : cases) {
        AudioController::PlaySound(SoundClips::Lose, 1.0f, 1.0f);
        // Proves that a sound is playing before the move; without it, an empty list afterwards
        // would not show a release.
        ASSERT_EQ(PlayingClips().size(), 1u) << c.what;
        c.move();
        EXPECT_EQ(PlayingClips().empty(), c.releases) << c.what;
        // Each case starts from silence, even after a move that left its sound playing.
        AudioController::ReleaseSounds();
    }
}
