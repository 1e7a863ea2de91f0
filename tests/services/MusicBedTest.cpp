/*
 * Checks the background loop together with the audio controller, whose active music and switches
 * it follows. The loop plays by itself, fades down while music started through the controller is
 * active, and comes back up after a release. Volumes are compared only after enough frames have
 * passed for the fade to finish.
 */
#include "services/MusicBed.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "services/AudioController.h"
#include "support/EngineTest.h"

namespace {
class MusicBedTest : public EngineTest {
protected:
    MusicBed* Start() {
        Scene::BuildScope build(GetScene());
        GetScene().CreateObject("AudioController")->AddComponent<AudioController>()->LoadAuthoredLists();
        return GetScene().CreateObject("MusicBed")->AddComponent<MusicBed>();
    }
};
} // namespace

TEST_F(MusicBedTest, TheLoopPlaysUnderEverythingAndStepsBackWhileASpeakerSings) {
    MusicBed* bed = Start();
    Frames(2);
    AudioSource* loop = bed->Source();
    ASSERT_TRUE(loop->Clip());
    EXPECT_EQ(loop->Clip()->Name(), "Background");
    EXPECT_GE(loop->Clip()->Length(), 60.0f);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_TRUE(loop->Loop());
    EXPECT_FLOAT_EQ(loop->Volume(), MusicBed::FULL_VOLUME);

    std::shared_ptr<AudioCase> speaker = AudioController::PlaySmartMusic(MusicClips::SpearkerUnit);
    // The extra 0.1 s is six frames past the fade, so the exact volume can be compared.
    Advance(MusicBed::FADE_SECONDS + 0.1);
    EXPECT_TRUE(bed->Ducked());
    EXPECT_FLOAT_EQ(loop->Volume(), MusicBed::DUCKED_VOLUME);

    // A level load releases every music stream: the speaker's goes, the loop stays and comes back up.
    AudioController::ReleaseSounds();
    AudioController::ReleaseMusic();
    Advance(MusicBed::FADE_SECONDS + 0.1);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_FALSE(bed->Ducked());
    EXPECT_FLOAT_EQ(loop->Volume(), MusicBed::FULL_VOLUME);
}

TEST_F(MusicBedTest, TheOneSoundButtonSilencesTheLoopAndBringsItBack) {
    MusicBed* bed = Start();
    Frames(2);
    // What the settings' sound button does.
    AudioController::OnOffSound();
    AudioController::OnOffMusic();
    // Both switches are off by now; the frame lets the bed take that over before its mute is read.
    Frames(1);
    EXPECT_TRUE(bed->Source()->Mute());
    EXPECT_TRUE(bed->Source()->IsPlaying()); // muted, so it picks up where it is
    AudioController::OnOffSound();
    AudioController::OnOffMusic();
    Frames(1);
    EXPECT_FALSE(bed->Source()->Mute());
}
