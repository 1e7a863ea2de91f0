/*
 * Drives AudioSource through engine frames and judges it from two sides: what the source reports
 * about itself, and the samples Pull draws from the mixer. The clips hold one constant level, so a
 * steady output sample is level times volume times MASTER. Tests that read the output run a frame
 * between a change to a source and the pull; the timing tests never pull.
 */
#include "audio/AudioTest.h"
#include "audio/AudioTestClips.h"
#include "platform/Time.h"
#include "platform/audio/SoftLimiter.h"

namespace {
// What a lone quiet voice comes out at: the mix's master gain, the limiter idle.
constexpr float MASTER = SoftLimiter::MASTER_GAIN;

// One row of the timing table. timeNear is 0 where the clip has ended, so a finished source must
// also report position 0.
struct PlayCase {
    const char* what;
    float pitch;
    bool loop;
    float timeScale;
    double checkAt; // seconds after the frame that started the clip
    bool playing;
    float timeNear; // expected playback position then
};
} // namespace

// The expected position is checkAt times pitch, wrapped at the 1 s length when looping: 1.9 s at
// pitch 0.5 gives 0.95, and 2.5 s looping gives 0.5.
TEST_F(AudioTest, ASourcePlaysForItsClipsLengthAtItsPitch) {
    const PlayCase cases[] = {
        {"one second clip, just before its end", 1.0f, false, 1.0f, 0.95, true, 0.95f},
        {"one second clip, just after its end", 1.0f, false, 1.0f, 1.05, false, 0.0f},
        {"twice the pitch halves the time", 2.0f, false, 1.0f, 0.55, false, 0.0f},
        {"half the pitch doubles it", 0.5f, false, 1.0f, 1.9, true, 0.95f},
        {"looping wraps round", 1.0f, true, 1.0f, 2.5, true, 0.5f},
        {"a paused game does not hold the sound", 1.0f, false, 0.0f, 1.05, false, 0.0f},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.what);
        Time::SetTimeScale(c.timeScale);
        AudioSource* source = NewSource(FlatClip(1.0f));
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        source->Play();
        Frames(1);
        EXPECT_TRUE(source->IsPlaying());
        Advance(c.checkAt);
        EXPECT_EQ(source->IsPlaying(), c.playing);
        EXPECT_NEAR(source->PlaybackTime(), c.timeNear, 0.02f);
        // The last row sets the scale to 0, so it is put back for whatever runs next.
        Time::SetTimeScale(1.0f);
    }
}

// The two waits make 1.2 s on a 1 s clip, so the source still plays after the second only if Play
// began again from 0.
TEST_F(AudioTest, PlayAgainRestartsAndStopEndsAtOnce) {
    AudioSource* source = NewSource(FlatClip(1.0f));
    source->Play();
    Advance(0.6);
    source->Play();
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
    Advance(0.6);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, NoClipPlaysNothingAndChangingTheClipStops) {
    AudioSource* source = NewSource(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(FlatClip(1.0f));
    source->Play();
    source->SetClip(FlatClip(2.0f));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, VolumeAndMuteShapeWhatTheMixerPlays) {
    AudioSource* source = NewSource(FlatClip(1.0f, 0.5f));
    source->SetVolume(0.5f);
    source->Play();
    Frames(1);
    EXPECT_NEAR(Pull(256).back(), 0.25f * MASTER, 1e-4f);

    source->SetMute(true);
    Frames(1);
    std::vector<float> muting = Pull(256);
    EXPECT_GT(muting.front(), 0.2f * MASTER); // the cut glides over one buffer
    EXPECT_NEAR(muting.back(), 0.0f, 1e-3f);
    EXPECT_NEAR(Pull(256).back(), 0.0f, 1e-6f);
    EXPECT_TRUE(source->IsPlaying());

    source->SetMute(false);
    source->SetVolume(1.0f);
    Frames(1);
    // Thrown away, as the gain may still glide in this buffer; the next one must hold the full
    // level.
    Pull(256);
    EXPECT_NEAR(Pull(256).back(), 0.5f * MASTER, 1e-4f);
}

// The clip has 2205 samples; each spans 2 output frames at pitch 1, 1 at pitch 2 and 4 at pitch
// 0.5.
TEST_F(AudioTest, TheMixerResamplesByPitchAndStopsAtTheClipsEnd) {
    // 0.1 s of clip at 22050 Hz becomes 4410 frames at 44100 Hz, half that at pitch 2.
    const std::pair<float, int> cases[] = {{1.0f, 4410}, {2.0f, 2205}, {0.5f, 8820}};
    for (const auto& [pitch, frames] : cases) {
        SCOPED_TRACE(pitch);
        AudioSource* source = NewSource(FlatClip(0.1f, 0.5f));
        source->SetPitch(pitch);
        source->Play();
        Frames(1);
        // More than the longest case's 8820 frames, so each clip ends inside the buffer.
        std::vector<float> out = Pull(10000);
        int sounding = 0;
        for (float s : out)
            sounding += s > 0.1f;
        EXPECT_NEAR(sounding, frames, 2);
        // Quiets the mixer, so that no tail of this voice is counted in the next case.
        source->Stop();
        Frames(1);
        Pull(256);
    }
}

TEST_F(AudioTest, ALoopingVoiceGoesOnPastItsEnd) {
    AudioSource* source = NewSource(FlatClip(0.1f, 0.5f));
    source->SetLoop(true);
    source->Play();
    Frames(1);
    // About four and a half passes of 4410 frames, so the last sample lies well past the first
    // end.
    std::vector<float> out = Pull(20000);
    EXPECT_NEAR(out.back(), 0.5f * MASTER, 1e-4f);
}

TEST_F(AudioTest, ADestroyedSourceFallsSilentAndItsVoiceIsReused) {
    AudioSource* first = NewSource(FlatClip(1.0f, 0.5f));
    first->Play();
    Frames(1);
    GetScene().Destroy(&first->Object());
    Frames(2);
    Pull(256);
    EXPECT_NEAR(Pull(256).back(), 0.0f, 1e-6f);
    // Another level than the first clip's: an old voice still sounding would add to 0.25 * MASTER
    // and show.
    AudioSource* second = NewSource(FlatClip(1.0f, 0.25f));
    second->Play();
    Frames(1);
    EXPECT_NEAR(Pull(256).back(), 0.25f * MASTER, 1e-4f);
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheComponent) {
    GameObject* o = GetScene().CreateObject("Jukebox");
    AudioSource* source = nullptr;
    {
        // The clip and the flag are set before the scope closes; the check after it runs no frame
        // and calls no Play.
        Scene::BuildScope scope(GetScene());
        source = o->AddComponent<AudioSource>();
        source->SetClip(FlatClip(1.0f));
        source->playOnAwake = true;
    }
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, ASourceMadeBeforeTheAudioSystemJoinsItWhenPlayed) {
    AudioSystem& audio = *GetEngine().FindSystem<AudioSystem>();
    GetEngine().RemoveSystem(&audio);
    AudioSource* early = NewSource(FlatClip(0.5f));
    GetEngine().AddSystem(&audio);
    early->Play();
    Advance(0.6);
    EXPECT_FALSE(early->IsPlaying());
}
