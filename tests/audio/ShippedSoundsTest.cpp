#include "platform/AudioClip.h"
#include "platform/DataFolder.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

// Every shipped sound is short, readable and clearly audible without clipping.
TEST_F(EngineTest, EveryShippedSoundLoadsShortAndLevelled) {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder::File("sounds"))) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++found;
        auto clip = AudioClip::Load(entry.path().string());
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->Length(), 0.1f);
        EXPECT_LE(clip->Length(), 4.0f);
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : clip->Samples()) {
            peak = std::max(peak, std::fabs(s));
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / clip->SampleCount());
        EXPECT_GT(rms, 0.08); // about -22 dB: nothing too faint beside the others
        EXPECT_LT(rms, 0.4);  // about -8 dB: nothing blaring
        EXPECT_LT(peak, 0.95f);
        EXPECT_NEAR(clip->Samples().front(), 0.0f, 0.05f); // no click at the start
    }
    EXPECT_GT(found, 0);
}
