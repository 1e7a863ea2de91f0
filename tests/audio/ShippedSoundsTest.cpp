#include "platform/AudioClip.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/audio/Loudness.h"
#include "services/SoundRole.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {
nlohmann::json ClipList() {
    return nlohmann::json::parse(Files::ReadText(ContentFolder::File("sounds/sounds.json")).value_or("{}"),
                                 nullptr, false);
}

std::shared_ptr<AudioClip> Shipped(const nlohmann::json& entry) {
    return AudioClip::LoadContent("sounds/" + entry.value("clip", std::string()));
}

// Loudest 400 ms as the checker measures it, and the clip's peak.
void ExpectLevelledFor(const AudioClip& clip, const nlohmann::json& entry) {
    const std::optional<SoundRole> role = SoundRoleNamed(entry.value("role", std::string()));
    ASSERT_TRUE(role);
    const LoudnessFigures f = Loudness::Measure(clip.Samples(), clip.Frequency());
    EXPECT_NEAR(f.loudest, SoundRoleTargetLufs(*role), SoundRoleRules::TOLERANCE_DB);
    EXPECT_LE(f.peak, SoundRoleRules::PEAK_CEILING);
    EXPECT_LE(std::fabs(f.dcOffset), SoundRoleRules::MAX_DC_OFFSET);
}
} // namespace

// Every shipped sound is short, readable and as loud as its role asks, without clipping or a click.
TEST_F(EngineTest, EveryShippedSoundLoadsShortAndLevelled) {
    const nlohmann::json list = ClipList();
    ASSERT_TRUE(list.contains("sounds"));
    for (const nlohmann::json& entry : list["sounds"]) {
        SCOPED_TRACE(entry.dump());
        auto clip = Shipped(entry);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->Length(), 0.1f);
        EXPECT_LE(clip->Length(), 4.0f);
        ExpectLevelledFor(*clip, entry);
        EXPECT_NEAR(clip->Samples().front(), 0.0f, 0.05f); // no click at the start
        EXPECT_NEAR(clip->Samples().back(), 0.0f, 0.05f);
    }
    EXPECT_GT(list["sounds"].size(), 20u);
}

// A loop's end runs into its start: the last sample leads to the first as any two neighbours do.
TEST_F(EngineTest, EveryShippedLoopIsSeamlessAndTheBackgroundRunsAMinute) {
    const nlohmann::json list = ClipList();
    ASSERT_TRUE(list.contains("musics"));
    for (const nlohmann::json& entry : list["musics"]) {
        SCOPED_TRACE(entry.dump());
        auto clip = Shipped(entry);
        ASSERT_TRUE(clip);
        ExpectLevelledFor(*clip, entry);
        const std::vector<float>& s = clip->Samples();
        float largestStep = 0.0f;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
        if (entry.value("musicName", std::string()) == "Background") {
            EXPECT_GE(clip->Length(), 60.0f);
        }
    }
}
