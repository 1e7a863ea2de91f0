/*
 * Drives the audio service through its static calls and checks the outcome on the controller's
 * lists: audioSources is the pool, while activeSounds and activeMusic hold the sources given to
 * one kind or the other. All but two tests build a controller, which the static calls reach
 * through AudioController::audioController. Game time moves only when a test steps frames, so a
 * clip's end, a fade or an end callback falls at a known point between two checks. The on/off
 * switches are checked in the service and in the preference store.
 */
#include "services/AudioController.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "services/TweenExtension.h"
#include "support/EngineTest.h"

namespace {
class AudioControllerTest : public EngineTest {
protected:
    // The controller as the main scene has it: authored lists from the content, switches from the store.
    AudioController* CreateController() {
        // The scope closes only when this method returns, after the component is added and its
        // lists are loaded.
        Scene::BuildScope build(GetScene());
        auto* controller = GetScene().CreateObject("AudioController")->AddComponent<AudioController>();
        controller->LoadAuthoredLists();
        return controller;
    }
    // Relies on new sounds being appended. A sound must have been played and not released yet,
    // because back() on an empty list is undefined.
    AudioSource* LastSound() const { return AudioController::audioController->activeSounds.back(); }
};
} // namespace

TEST_F(AudioControllerTest, FirstStartSwitchesBothOnAndStoresThem) {
    AudioController* controller = CreateController();
    EXPECT_EQ(AudioController::audioController, controller);
    // The fixture's store starts empty, so both switches fall back to on, and creating the
    // controller already writes them out.
    EXPECT_TRUE(AudioController::SoundState());
    EXPECT_TRUE(AudioController::MusicState());
    EXPECT_EQ(Prefs::GetString("Audio_Sound"), "True");
    EXPECT_EQ(Prefs::GetString("Audio_Music"), "True");
    GameObject* holder = controller->Object().FindChild("Audio Source Holder");
    ASSERT_NE(holder, nullptr);
    // Sources are made on demand: nothing has been played, so the holder has no component yet.
    EXPECT_TRUE(holder->Components().empty());
}

TEST_F(AudioControllerTest, StoredSwitchesAreReadAndEveryToggleWritesBoth) {
    // Stored before the controller exists, so that it finds them when it starts.
    Prefs::SetString("Audio_Sound", "False");
    Prefs::SetString("Audio_Music", "True");
    CreateController();
    EXPECT_FALSE(AudioController::SoundState());
    EXPECT_TRUE(AudioController::MusicState());

    struct Step {
        void (*toggle)();
        const char* sound;
        const char* music;
    };
    // The steps build on one another from False/True. The OnOff calls flip: sound goes True, music
    // goes False, sound goes False again. The TurnOn and TurnOff calls set: music becomes True,
    // and TurnOffSound leaves a sound switch that is already off at False.
    const Step steps[] = {{AudioController::OnOffSound, "True", "True"},
                          {AudioController::OnOffMusic, "True", "False"},
                          {AudioController::OnOffSound, "False", "False"},
                          {AudioController::TurnOnMusic, "False", "True"},
                          {AudioController::TurnOffSound, "False", "True"}};
    for (const Step& s : steps) {
        s.toggle();
        // Both keys are compared after every step, so a toggle that upset the other switch would
        // show at once.
        EXPECT_EQ(Prefs::GetString("Audio_Sound"), s.sound);
        EXPECT_EQ(Prefs::GetString("Audio_Music"), s.music);
        EXPECT_EQ(AudioController::SoundState(), std::string(s.sound) == "True");
        EXPECT_EQ(AudioController::MusicState(), std::string(s.music) == "True");
    }
}

TEST_F(AudioControllerTest, WithSoundOffSoundsPlayMutedAndSwitchingOnUnmutesEvenFinishedOnes) {
    CreateController();
    AudioController::TurnOffSound();
    // A sound played while the switch is off still starts and runs its length; it is only muted,
    // so it can become audible halfway.
    AudioController::PlaySound(SoundClips::Neutral);
    AudioSource* finished = LastSound();
    EXPECT_TRUE(finished->IsPlaying());
    EXPECT_TRUE(finished->Mute());
    Advance(1.0);
    EXPECT_FALSE(finished->IsPlaying());
    AudioController::PlaySound(SoundClips::Win);
    // Win has just started and is still playing, so the music gets a source of its own.
    AudioController::PlayMusic(MusicClips::SpearkerUnit);
    AudioSource* music = AudioController::audioController->activeMusic.back();
    EXPECT_FALSE(music->Mute());

    AudioController::TurnOnSound();
    for (AudioSource* s : AudioController::audioController->activeSounds)
        EXPECT_FALSE(s->Mute());
    AudioController::TurnOffMusic();
    // The switches stay apart in both directions: music played unmuted while sound was off, and
    // now music goes quiet while the last sound stays audible.
    EXPECT_TRUE(music->Mute());
    EXPECT_FALSE(LastSound()->Mute());
}

TEST_F(AudioControllerTest, ThePoolGrowsOnlyWhileEverySourcePlaysAndReusesTheFirstIdleOne) {
    AudioController* controller = CreateController();
    // No frame runs between these three calls, so no source is idle and the pool has to grow to
    // three.
    AudioController::PlaySound(SoundClips::Attack);
    AudioController::PlaySound(SoundClips::Death);
    AudioController::PlaySound(SoundClips::Freeze);
    ASSERT_EQ(controller->audioSources.size(), 3u);
    AudioSource* first = controller->audioSources[0];
    // After a second the first source is idle again, so Enlarge takes it instead of adding a
    // fourth.
    Advance(1.0);
    AudioController::PlaySound(SoundClips::Enlarge, 0.5f, 1.5f);
    EXPECT_EQ(controller->audioSources.size(), 3u);
    EXPECT_EQ(controller->activeSounds.size(), 3u); // appending never duplicates
    EXPECT_EQ(first->Clip()->Name(), "Enlarge");
    // A reused source must take the new call's volume and pitch, 0.5 and 1.5, and not keep those
    // of Attack.
    EXPECT_FLOAT_EQ(first->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(first->Pitch(), 1.5f);
    EXPECT_FALSE(first->Loop());
}

TEST_F(AudioControllerTest, MusicLoopsUntilReleasedAndReleaseKeepsThePool) {
    AudioController* controller = CreateController();
    AudioController::PlayMusic(MusicClips::SpearkerUnit, 0.8f);
    AudioController::PlaySound(SoundClips::Win);
    AudioSource* music = controller->activeMusic.back();
    EXPECT_TRUE(music->Loop());
    Advance(10.0);
    EXPECT_TRUE(music->IsPlaying());
    AudioController::ReleaseSounds();
    AudioController::ReleaseMusic();
    EXPECT_TRUE(controller->activeSounds.empty());
    EXPECT_TRUE(controller->activeMusic.empty());
    EXPECT_FALSE(music->IsPlaying());
    // Release drops the clip as well as stopping the source.
    EXPECT_EQ(music->Clip(), nullptr);
    // One source was made for the music and one for the sound; both stay in the pool for later
    // plays.
    EXPECT_EQ(controller->audioSources.size(), 2u);
}

TEST_F(AudioControllerTest, AFinishedSoundsSourceReusedForMusicAnswersOnlyToMusic) {
    AudioController* controller = CreateController();
    AudioController::PlaySound(SoundClips::Neutral);
    // Half a second outlasts Neutral, so its source is idle when the music asks for one.
    Advance(0.5);
    AudioController::PlayMusic(MusicClips::SpearkerUnit);
    AudioSource* music = controller->activeMusic.back();
    // The checks below mean something only if the music really got the sound's old source.
    ASSERT_EQ(music, controller->audioSources[0]);
    // Were the source still listed in activeSounds, the first call would mute the music and the
    // second would stop it.
    AudioController::TurnOffSound();
    AudioController::ReleaseSounds();
    EXPECT_FALSE(music->Mute());
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioControllerTest, AFadedStopReachesSilenceThenStopsAndLeavesTheList) {
    AudioController* controller = CreateController();
    std::shared_ptr<AudioCase> stream = AudioController::PlaySmartMusic(MusicClips::SpearkerUnit, 1.0f, 1.0f);
    AudioSource* source = stream->source;
    Frames(1);
    AudioController::StopStream(stream, 0.5f);
    // 0.25 s is 15 frames, half of the 0.5 s fade, so the volume must lie strictly between its
    // ends.
    Advance(0.25);
    EXPECT_GT(source->Volume(), 0.0f);
    EXPECT_LT(source->Volume(), 1.0f);
    AudioController::PlaySound(SoundClips::Ally); // a fading source is still playing: not handed out
    EXPECT_EQ(controller->audioSources.size(), 2u);
    // 0.27 s rounds to 16 frames; with the 15 before, that is 31, one more than the 30 the fade
    // takes.
    Advance(0.27);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(controller->activeMusic.empty());
    // A faded stop leaves the clip on the source, unlike an unfaded stop or a release.
    EXPECT_NE(source->Clip(), nullptr);

    // Stopping a stream that has already ended must not start another fade.
    AudioController::StopStream(stream, 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(AudioControllerTest, AnUnfadedStopIsImmediateAndClearsTheClip) {
    AudioController* controller = CreateController();
    std::shared_ptr<AudioCase> stream = AudioController::PlaySmartSound(SoundClips::BossDeath);
    EXPECT_TRUE(stream->source->IsPlaying());
    // With a fade of zero the stop happens inside the call: no frame runs before the checks.
    AudioController::StopStream(stream, 0.0f);
    EXPECT_FALSE(stream->source->IsPlaying());
    EXPECT_EQ(stream->source->Clip(), nullptr);
    EXPECT_TRUE(controller->activeSounds.empty());
}

TEST_F(AudioControllerTest, AReleaseDuringAFadeLeavesTheSourcesNextStreamAlone) {
    CreateController();
    std::shared_ptr<AudioCase> old = AudioController::PlaySmartMusic(MusicClips::SpearkerUnit);
    AudioController::StopStream(old, 0.5f);
    // The release takes the source back while the fade is still under way, and the next play picks
    // up that same source.
    AudioController::ReleaseMusic();
    std::shared_ptr<AudioCase> next = AudioController::PlaySmartMusic(MusicClips::SpearkerUnit);
    ASSERT_EQ(next->source, old->source);
    // One second runs well past the 0.5 s fade. A fade that held on to the source rather than to
    // its own stream would silence and stop the new music here.
    Advance(1.0);
    EXPECT_TRUE(next->source->IsPlaying());
    EXPECT_FLOAT_EQ(next->source->Volume(), 1.0f);
    EXPECT_EQ(AudioController::audioController->activeMusic.size(), 1u);
}

TEST_F(AudioControllerTest, TheEndCallbackComesAfterTheClipUnlessTheCaseIsStopped) {
    CreateController();
    int ended = 0;
    std::shared_ptr<AudioCase> heard = AudioController::PlaySmartSound(SoundClips::Win); // 1.5 s
    heard->OnComplete([&] { ++ended; });
    std::shared_ptr<AudioCase> cut = AudioController::PlaySmartSound(SoundClips::Lose);
    // Adds 100 rather than 1, so a callback from the stopped case could not pass for the one
    // expected.
    cut->OnComplete([&] { ended += 100; });
    Advance(0.5);
    cut->Stop();
    EXPECT_FALSE(cut->source->IsPlaying());
    // 0.5 s and 0.9 s make 1.4 s, just short of the 1.5 s clip; the next 0.2 s goes past its end.
    Advance(0.9);
    EXPECT_EQ(ended, 0);
    Advance(0.2);
    EXPECT_EQ(ended, 1);
    // More time shows that the callback fires once and does not repeat.
    Advance(2.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(AudioControllerTest, AMissingClipIsLoggedAndPlaysSilently) {
    AudioController* controller = CreateController();
    // With no authored entries the lookup has nothing to find. The caller still gets a case with a
    // source, so it need not handle null, and the source counts as active.
    controller->Sounds.clear();
    std::shared_ptr<AudioCase> stream = AudioController::PlaySmartSound(SoundClips::Summon);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->source->Clip(), nullptr);
    EXPECT_EQ(controller->activeSounds.size(), 1u);
    AudioController::PlaySound(SoundClips::Stun);
    // One line comes from PlaySmartSound and one from PlaySound.
    EXPECT_EQ(LogLinesWith("[AudioController]: Audio clip is null"), 2);
}

TEST_F(AudioControllerTest, RandomMusicNeedsAnAuthoredLoop) {
    AudioController* controller = CreateController();
    std::vector<Music> authored = controller->Musics;
    controller->Musics.clear();
    AudioController::PlayRandomMusic();
    EXPECT_TRUE(controller->activeMusic.empty());
    // The list is put back to show that the same call plays once there is something to choose
    // from.
    controller->Musics = authored;
    AudioController::PlayRandomMusic();
    ASSERT_EQ(controller->activeMusic.size(), 1u);
    const std::string played = controller->activeMusic[0]->Clip()->Name();
    // The pick is random, so either authored loop is accepted.
    EXPECT_TRUE(played == "SpearkerUnit" || played == "Background") << played;
}

TEST_F(AudioControllerTest, EveryClipTheGameNamesIsAuthored) {
    AudioController* controller = CreateController();
    ASSERT_EQ(controller->Sounds.size(), EnumValues<SoundClips>::values.size());
    for (SoundClips clip : EnumValues<SoundClips>::values) {
        SCOPED_TRACE(SoundClipsName(clip));
        AudioController::PlaySound(clip);
        // No frame runs inside the loop, so the last active source is the one just started. The
        // assert also guards the name lookup below it.
        ASSERT_NE(LastSound()->Clip(), nullptr);
        EXPECT_EQ(LastSound()->Clip()->Name(), SoundClipsName(clip));
    }
    AudioController::PlayMusic(MusicClips::SpearkerUnit);
    EXPECT_NE(controller->activeMusic.back()->Clip(), nullptr);
    EXPECT_EQ(LogLinesWith("[AudioController]"), 0);
}

TEST_F(AudioControllerTest, ServiceCallsWithoutAControllerDoNothing) {
    // No controller is created here, so the calls must return without one: the smart call gives
    // null, the switch reads as off and the toggle stores nothing.
    AudioController::PlaySound(SoundClips::Win);
    EXPECT_EQ(AudioController::PlaySmartMusic(MusicClips::SpearkerUnit), nullptr);
    AudioController::OnOffSound();
    AudioController::ReleaseSounds();
    EXPECT_FALSE(AudioController::SoundState());
    EXPECT_FALSE(Prefs::HasKey("Audio_Sound"));
}

TEST_F(AudioControllerTest, DOVolumeTweensFromThePresentVolume) {
    auto* source = GetScene().CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetVolume(0.8f);
    bool done = false;
    TweenExtension::DOVolume(source, 0.2f, 1.0f, [&] { done = true; });
    // Halfway through the one-second tween from 0.8 down to 0.2, the volume lies between the two
    // and the callback has not run. The further 0.55 s brings it to 63 frames, three past the end.
    Advance(0.5);
    EXPECT_GT(source->Volume(), 0.2f);
    EXPECT_LT(source->Volume(), 0.8f);
    EXPECT_FALSE(done);
    Advance(0.55);
    EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
    EXPECT_TRUE(done);
}
