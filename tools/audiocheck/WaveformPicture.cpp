/*
 * Draws a stretch of a clip into an image in memory and saves it as a PNG. Write turns the times
 * into a sample range, paints the level lines, then lays one vertical stroke per column over them,
 * so the waveform covers the lines where they meet. It returns false when the range is empty or
 * the PNG cannot be written.
 */
#include "WaveformPicture.h"

#include "platform/render/ImageIo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
constexpr int WIDTH = 1200;
constexpr int HEIGHT = 300;

struct Canvas {
    // Every byte at 255 makes the picture start as opaque white.
    std::vector<uint8_t> rgba = std::vector<uint8_t>(static_cast<size_t>(WIDTH) * HEIGHT * 4, 255);

    void Dot(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) return;
        uint8_t* p = &rgba[(static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 255;
    }
    // Maps 1 to row 0, 0 to row 149 and -1 to row 299; samples beyond full scale are held at the
    // edge.
    static int Row(float sample) {
        return std::clamp(static_cast<int>((1.0f - sample) * 0.5f * (HEIGHT - 1)), 0, HEIGHT - 1);
    }
    void Level(float sample, uint8_t r, uint8_t g, uint8_t b) {
        // Every second pixel, which makes the line dotted.
        for (int x = 0; x < WIDTH; x += 2)
            Dot(x, Row(sample), r, g, b);
    }
};
} // namespace

bool WaveformPicture::Write(const AudioClip& clip, double fromSeconds, double toSeconds,
                            const std::string& path) {
    const std::vector<float>& s = clip.Samples();
    // Both ends are held inside the clip: a negative start becomes 0, and an end before the start
    // gives an empty range, refused below.
    const size_t first =
        std::min(s.size(), static_cast<size_t>(std::max(0.0, fromSeconds) * clip.Frequency()));
    const size_t last =
        std::min(s.size(), static_cast<size_t>(std::max(fromSeconds, toSeconds) * clip.Frequency()));
    if (last <= first) {
        std::fprintf(stderr, "audiocheck: no samples between %.2f and %.2f s\n", fromSeconds, toSeconds);
        return false;
    }
    Canvas canvas;
    for (float level : {1.0f, -1.0f})
        canvas.Level(level, 220, 40, 40);
    // About -1 dBFS, as 10 to the power of -1/20 is 0.891.
    for (float level : {0.891f, -0.891f})
        canvas.Level(level, 230, 160, 40);
    canvas.Level(0.0f, 160, 160, 160);
    for (int x = 0; x < WIDTH; ++x) {
        const size_t a = first + (last - first) * static_cast<size_t>(x) / WIDTH;
        // Takes at least one sample, so a short range still fills the width: with 600 samples,
        // columns 0 and 1 both show the first one.
        const size_t b = std::max(a + 1, first + (last - first) * static_cast<size_t>(x + 1) / WIDTH);
        const auto [lo, hi] = std::minmax_element(s.begin() + static_cast<long>(a),
                                                  s.begin() + static_cast<long>(std::min(b, last)));
        // Rows count downward, so the highest sample has the smaller row; a flat column still gets
        // one dot.
        for (int y = Canvas::Row(*hi); y <= Canvas::Row(*lo); ++y)
            canvas.Dot(x, y, 30, 70, 160);
    }
    if (!ImageIo::WritePng(path, WIDTH, HEIGHT, canvas.rgba)) return false;
    std::printf("waveform %.2f-%.2f s: %s\n", fromSeconds, toSeconds, path.c_str());
    return true;
}
