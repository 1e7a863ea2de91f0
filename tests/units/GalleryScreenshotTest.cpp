#include "platform/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {
constexpr int WIDTH = 540, HEIGHT = 960, ROWS = 6, COLUMNS = 4;

struct Hsv {
    float h, s, v;
};

Hsv ToHsv(const uint8_t* p) {
    float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
    float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    float h = 0.0f;
    if (d > 0.0f) {
        if (mx == r)
            h = 60.0f * std::fmod((g - b) / d + 6.0f, 6.0f);
        else if (mx == g)
            h = 60.0f * ((b - r) / d + 2.0f);
        else
            h = 60.0f * ((r - g) / d + 4.0f);
    }
    return {h, mx > 0.0f ? d / mx : 0.0f, mx};
}

// The body colour of each row's state, as a band of hue (wrapping past 360) and a least saturation.
struct Band {
    const char* state;
    float from, to, minSaturation, maxSaturation;
};

bool In(const Band& b, const Hsv& c) {
    bool hue = b.from <= b.to ? c.h >= b.from && c.h <= b.to : c.h >= b.from || c.h <= b.to;
    return hue && c.s >= b.minSaturation && c.s <= b.maxSaturation && c.v > 0.35f;
}
} // namespace

// Every body type shows every state in its own colour, each in its own cell of a phone-sized picture.
TEST(GalleryScreenshotTest, EveryBodyTypeShowsEveryStateInItsColour) {
    TempDir dir;
    const std::string png = dir.File("gallery.png"), log = dir.File("run.log");
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                                ZW_ZAPWELL_BINARY +
                                " --gallery --frames 30 --width 540 --height 960 --data-dir " + dir.Path() +
                                " --screenshot " + png + " > " + log + " 2>&1";
    const int rc = std::system(command.c_str());
    const std::string output = Files::ReadText(log).value_or("");
    if (output.find("running headless") != std::string::npos) GTEST_SKIP() << "no GL here";
    ASSERT_EQ(rc, 0) << output;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << output;
    ASSERT_EQ(w, WIDTH);
    ASSERT_EQ(h, HEIGHT);
    const Band rows[ROWS] = {{"Enemy", 245, 285, 0.45f, 1.0f},  {"Ally", 185, 212, 0.45f, 1.0f},
                             {"Angry", 350, 15, 0.5f, 1.0f},    {"Stun", 38, 60, 0.5f, 1.0f},
                             {"Neutral", 125, 160, 0.4f, 1.0f}, {"Asleep", 220, 240, 0.2f, 0.42f}};
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c) {
            // The muted speaker keeps the colour it had; it is the one cell of its row in another colour.
            const Band& band = r == ROWS - 1 && c == 2 ? rows[0] : rows[r];
            int hits = 0;
            for (int y = r * HEIGHT / ROWS; y < (r + 1) * HEIGHT / ROWS; ++y)
                for (int x = c * WIDTH / COLUMNS; x < (c + 1) * WIDTH / COLUMNS; ++x)
                    hits += In(band, ToHsv(&data[(size_t(y) * w + x) * 4]));
            EXPECT_GT(hits, 800) << rows[r].state << " row, column " << c;
        }
    stbi_image_free(data);
}
