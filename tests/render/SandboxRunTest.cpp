#include "platform/render/ImageIo.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {
int RunZapwell(const std::string& args) {
    std::string command = std::string(ZW_ZAPWELL_BINARY) + " " + args + " 2>/dev/null >/dev/null";
    return std::system(command.c_str());
}
} // namespace

TEST(SandboxRun, RunsHeadlessAndPicturesACrowdInAWindow) {
    TempDir dir;
    EXPECT_EQ(RunZapwell("--sandbox --headless --frames 30 --data-dir " + dir.Path()), 0);
    // No picture without a window: the run says so with its exit code.
    EXPECT_NE(RunZapwell("--sandbox --headless --frames 2 --screenshot " + dir.File("none.png")), 0);

    const std::string shot = dir.File("sandbox.png");
    ASSERT_EQ(RunZapwell("--sandbox --frames 20 --screenshot " + shot + " --data-dir " + dir.Path()), 0);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(ImageIo::ReadPng(shot, w, h, rgba));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 97)
        colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u); // sky, floor, walls and many units, not a blank frame
}
