#include "audio/AudioTest.h"
#include "audio/AudioTestClips.h"
#include "platform/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int RATE = 44100; // the fixture's mixer rate

float Peak(const std::vector<float>& out) {
    float peak = 0.0f;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

std::shared_ptr<AudioClip> SineClip(float seconds, float hz, float level = 1.0f) {
    std::vector<float> s(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = level * std::sin(6.2831853f * hz * static_cast<float>(i) / 22050.0f);
    return std::make_shared<AudioClip>("sine", std::move(s), 22050);
}
} // namespace

// A room's units enter their state in one frame and each plays the state's clip: the copies must not add up.
TEST_F(AudioTest, OneClipStartsOnceWithinTheGuardTime) {
    struct Case {
        const char* what;
        double gapSeconds; // between the first start and the others
        int copies;
        float expected; // level of the mix once all have started, before the master gain
    };
    const Case cases[] = {
        {"five starts in one frame sound as one", 0.0, 5, 0.5f},
        {"a second start 30 ms later is held back", 0.03, 2, 0.5f},
        {"a second start 100 ms later sounds", 0.1, 2, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = FlatClip(1.0f, 0.5f);
        std::vector<AudioSource*> sources;
        for (int i = 0; i < c.copies; ++i)
            sources.push_back(NewSource(clip));
        sources[0]->Play();
        Frames(1);
        Pull(static_cast<int>(c.gapSeconds * RATE));
        for (int i = 1; i < c.copies; ++i)
            sources[static_cast<size_t>(i)]->Play();
        Frames(1);
        const std::vector<float> out = Pull(2048);
        EXPECT_NEAR(out.back(), std::min(c.expected * SoftLimiter::MASTER_GAIN, SoftLimiter::CEILING), 0.02f);
        for (AudioSource* s : sources)
            EXPECT_TRUE(s->IsPlaying()); // the game's view is unchanged: only the mix leaves the copy out
        for (AudioSource* s : sources)
            s->Stop();
        Frames(1);
        Pull(4096);
    }
}

TEST_F(AudioTest, ManyLoudSoundsAtOnceStayBelowTheCeiling) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 8; ++i) {
        sources.push_back(NewSource(i % 2 ? FlatClip(0.5f, 1.0f) : SineClip(0.5f, 220.0f + 110.0f * i)));
        sources.back()->Play();
    }
    Frames(1);
    const std::vector<float> loud = Pull(RATE / 4);
    EXPECT_LE(Peak(loud), SoftLimiter::CEILING);
    EXPECT_GT(Peak(loud), 0.8f); // turned down to the ceiling, not to silence

    // Once the crowd is gone a lone quiet sound comes back to its own level as the limiter lets go.
    for (AudioSource* s : sources)
        s->Stop();
    AudioSource* alone = NewSource(FlatClip(2.0f, 0.4f));
    alone->Play();
    Frames(1);
    const std::vector<float> after = Pull(RATE);
    EXPECT_NEAR(after.back(), 0.4f * SoftLimiter::MASTER_GAIN, 1e-3f);
}

TEST_F(AudioTest, NothingThatIsNoNumberReachesTheOutput) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        float volume;
        float pitch;
    };
    const Case cases[] = {
        {"a clip with NaN and infinite samples", {0.5f, NAN, INFINITY, -INFINITY, 0.5f}, 1.0f, 1.0f},
        {"a volume that is no number", {0.5f, 0.5f, 0.5f}, NAN, 1.0f},
        {"an infinite pitch", {0.5f, 0.5f, 0.5f}, 1.0f, INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> samples;
        for (int i = 0; i < 2000; ++i)
            samples.insert(samples.end(), c.samples.begin(), c.samples.end());
        AudioSource* bad = NewSource(std::make_shared<AudioClip>("bad", std::move(samples), 22050));
        bad->SetVolume(c.volume);
        bad->SetPitch(c.pitch);
        bad->Play();
        AudioSource* good = NewSource(FlatClip(1.0f, 0.25f));
        good->Play();
        Frames(1);
        const std::vector<float> out = Pull(4096);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return std::isfinite(s); }));
        // The good voice is still heard: the limiter was not poisoned.
        bad->Stop();
        Frames(1);
        Pull(RATE / 2);
        EXPECT_NEAR(Pull(256).back(), 0.25f * SoftLimiter::MASTER_GAIN, 0.01f);
        good->Stop();
        Frames(1);
        Pull(RATE);
    }
}
