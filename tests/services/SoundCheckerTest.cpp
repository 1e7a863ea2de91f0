/*
 * Runs the content checker over a temporary copy of the shipped content and searches its report
 * for expected text. The untouched copy must give an empty report first. After that a Fault either
 * rewrites a clip from its own samples or changes its role, a new report is made, and the files
 * are put back. The faults share one copy, so damage left behind would reach the next case.
 */
#include "services/SoundChecker.h"
#include "audio/AudioTestClips.h"
#include "game/ContentChecker.h"
#include "platform/AudioClip.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

// One shipped clip (or its entry) made wrong in one way; the checker must name the clip and what is wrong.
namespace {
namespace fs = std::filesystem;

std::string Pcm16(const std::vector<float>& samples) {
    std::string data;
    for (float s : samples) {
        // Clamped before scaling, so a sample out of range cannot wrap round: 1.0 becomes 32767,
        // and so does 1.5.
        const auto v = static_cast<int16_t>(std::lround(std::max(-1.0f, std::min(1.0f, s)) * 32767.0f));
        // WAV data is little-endian, low byte first: 0x1234 is written as 34 12.
        data.push_back(static_cast<char>(v & 0xff));
        data.push_back(static_cast<char>((v >> 8) & 0xff));
    }
    return WavBytes({1, 1, 16, 22050}, data);
}

// Copies the floats bit for bit, so NaN and infinities reach the file; the clamping and rounding
// in Pcm16 could not carry them.
std::string Float32(const std::vector<float>& samples) {
    std::string data(samples.size() * 4, '\0');
    std::memcpy(data.data(), samples.data(), data.size());
    return WavBytes({3, 1, 32, 22050}, data);
}

// A case sets either rewrite or role; the one left empty is skipped.
struct Fault {
    const char* what;
    const char* clip; // the shipped clip that is rewritten (or whose entry changes)
    std::function<std::string(std::vector<float>)> rewrite; // the new file from the shipped samples
    const char* role = nullptr;                             // a new role in sounds.json instead
    const char* expected = "";                              // what the report must hold
};

class SoundCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // The tests damage files, so they work on a copy and leave the shipped content alone.
        fs::copy(ZW_TEST_CONTENT_DIR, _dir.Path(), fs::copy_options::recursive);
    }
    void TearDown() override { Log::SetQuiet(false); }

    std::string Report() {
        // A new checker for every report, so errors from an earlier run do not carry over. An
        // empty string means that nothing was found.
        ContentChecker checker(_dir.Path());
        checker.Add("sounds", &SoundChecker::CheckAll);
        checker.Run();
        std::string report;
        for (const std::string& line : checker.Errors())
            report += line + "\n";
        return report;
    }
    std::string Clip(const std::string& name) const { return _dir.File("sounds/" + name + ".wav"); }
    void SetRole(const std::string& clip, const std::string& role) {
        const std::string path = _dir.File("sounds/sounds.json");
        nlohmann::json doc = nlohmann::json::parse(Files::ReadText(path).value_or("{}"), nullptr, false);
        for (auto& entry : doc["sounds"])
            if (entry["soundName"] == clip) entry["role"] = role;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the checker reads it.
        std::ofstream(path) << doc.dump(2);
    }

    TempDir _dir;
};
} // namespace

TEST_F(SoundCheckerTest, ShippedClipsPassAndEachStrayIsNamed) {
    // If the shipped clips already failed, the faults below would prove nothing.
    ASSERT_EQ(Report(), "");
    const Fault faults[] = {
        {"an offset of a tenth of full scale", "Enemy",
         [](std::vector<float> s) {
             // Halving first leaves room for the offset: samples end up between -0.4 and 0.6, so
             // the peak stays clear of its limit.
             for (float& v : s)
                 v = v * 0.5f + 0.1f;
             return Pcm16(s);
         },
         nullptr, "sounds/Enemy.wav: (samples): DC offset"},
        {"a peak at full scale", "Death",
         [](std::vector<float> s) {
             s[s.size() / 2] = 1.0f;
             return Pcm16(s);
         },
         nullptr, "sounds/Death.wav: (samples): peak -0.00 dBFS is above -1 dBFS"},
        {"a press answered 10 dB too quietly", "TurnOffOn",
         [](std::vector<float> s) {
             // 0.316 is about 10^(-10/20), which is 10 dB down: the report's -26.1 means the clip
             // was at about -16.1 before.
             for (float& v : s)
                 v *= 0.316f;
             return Pcm16(s);
         },
         nullptr,
         "sounds/TurnOffOn.wav: (samples): loudness -26.1 LUFS is more than 1.5 dB from the press target "
         "-16"},
        {"an ambient jingle played as a press", "Enemy", nullptr, "press",
         "sounds/Enemy.wav: (samples): loudness -21.0 LUFS is more than 1.5 dB from the press target"},
        {"a role the game does not know", "Enemy", nullptr, "loud", "sounds/sounds.json: sounds[6].role"},
        {"a float file with samples that are not numbers", "Neutral",
         [](std::vector<float> s) {
             // NaN and both infinities are counted alike, which gives the 3 in the report.
             s[10] = NAN;
             s[20] = INFINITY;
             s[30] = -INFINITY;
             return Float32(s);
         },
         nullptr, "sounds/Neutral.wav: (samples): holds 3 samples that are not numbers"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        const std::string shipped = Files::ReadText(Clip(f.clip)).value_or("");
        const std::string list = Files::ReadText(_dir.File("sounds/sounds.json")).value_or("");
        if (f.rewrite) {
            auto clip = AudioClip::Load(Clip(f.clip));
            ASSERT_TRUE(clip);
            ASSERT_TRUE(Files::WriteAtomic(Clip(f.clip), f.rewrite(clip->Samples())));
        }
        if (f.role) SetRole(f.clip, f.role);
        const std::string report = Report();
        EXPECT_NE(report.find(f.expected), std::string::npos) << report;
        // Both files are restored whichever one the fault changed.
        Files::WriteAtomic(Clip(f.clip), shipped);
        Files::WriteAtomic(_dir.File("sounds/sounds.json"), list);
    }
}
