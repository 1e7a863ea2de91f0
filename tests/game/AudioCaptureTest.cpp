/*
 * Plays the whole game twice under the autoplay bot, captures each run's mix as a WAV and compares
 * the two byte for byte, so a mix that hangs on real time or on state left by the first run shows
 * up. The first capture is then decoded to check its rate, length and peak.
 */
#include "app/GameApp.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/audio/SoftLimiter.h"
#include "platform/audio/WavReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {
constexpr int FRAMES = 900; // 15 s of level 1 played by the bot: room entries, presses, states

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An autoplay run of the whole game, headless on the stepped clock, its mix captured.
std::string CaptureRun(const TempDir& folder, const std::string& name) {
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.dataDir = folder.File(name);
    options.contentDir = ZW_TEST_CONTENT_DIR;
    options.audioCapture = folder.File(name + ".wav");
    Prefs::Reload();
    {
        // The app is destroyed at the end of this block, before its capture is read back.
        GameApp app(options);
        for (int i = 0; i < FRAMES; ++i)
            app.Frame();
    }
    Prefs::Reload();
    return ReadBytes(options.audioCapture);
}
} // namespace

TEST(AudioCaptureTest, AnAutoplayRunCapturesOneFramesSamplesPerFrameTheSameEveryTime) {
    Log::SetQuiet(true);
    TempDir folder;
    const std::string first = CaptureRun(folder, "first");
    const std::string second = CaptureRun(folder, "second");
    Log::SetQuiet(false);
    // Compared as a bool, so that a failure does not print two whole WAV files.
    EXPECT_TRUE(first == second);
    std::string error;
    auto sound = WavReader::Decode(first, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->frequency, 48000);
    // 900 frames of 48000 / 60 = 800 samples each make 720000.
    EXPECT_EQ(sound->samples.size(), static_cast<size_t>(FRAMES) * 48000 / 60);
    float peak = 0.0f;
    for (float s : sound->samples)
        peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f); // the run was heard
    EXPECT_LE(peak, SoftLimiter::CEILING);
}
