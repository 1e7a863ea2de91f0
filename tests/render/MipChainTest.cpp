#include "platform/render/MipChain.h"

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/GlApi.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace {
struct Picture {
    int width;
    int height;
    int channels;
};

std::vector<uint8_t> Noise(const Picture& p, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> pixels(static_cast<size_t>(p.width) * p.height * p.channels);
    for (uint8_t& v : pixels)
        v = static_cast<uint8_t>(random() & 0xFF);
    return pixels;
}

int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int largest = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

// One level of a texture as `channels` bytes a texel, through a framebuffer (GL ES reads no texture
// directly).
std::vector<uint8_t> ReadLevel(GLuint texture, int level, int width, int height, int channels) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * channels);
    for (size_t t = 0; t < static_cast<size_t>(width) * height; ++t)
        for (int c = 0; c < channels; ++c)
            out[t * channels + c] = rgba[t * 4 + c];
    return out;
}

// Each texel of the level below is the mean of its 2x2 block when the sides are even, and a linear
// sample between neighbours when a side is odd; a side of 1 stays 1.
TEST(MipChainTest, HalvesLikeALinearSampleAtEachTexelsCentre) {
    std::vector<uint8_t> out;
    const std::vector<uint8_t> block = {0, 10, 1, 255, 20, 30, 255, 255}; // 2x2, two channels
    MipChain::Halve(block.data(), 2, 2, 2, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{69, 138})); // (0+1+20+255)/4 rounded, (10+255+30+255)/4

    const std::vector<uint8_t> row = {0, 100, 200}; // 3x1 -> 1x1 samples the middle texel
    MipChain::Halve(row.data(), 3, 1, 1, out);
    EXPECT_EQ(out, std::vector<uint8_t>{100});

    const std::vector<uint8_t> five = {0, 40, 80, 120, 160}; // 5 -> 2: centres at 0.75 and 3.25
    MipChain::Halve(five.data(), 5, 1, 1, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{30, 130}));

    const std::vector<uint8_t> column = {10, 20, 30, 40}; // 1x4 -> 1x2
    MipChain::Halve(column.data(), 1, 4, 1, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{15, 35}));
}

// Each level made on the CPU is the one the GPU makes itself from the same level above, within one step
// of rounding, for the formats the game uploads and for even, odd and thin sizes.
TEST(MipChainTest, LevelsMatchTheGpusOwnMipmaps) {
    Log::SetQuiet(true);
    SteppedClock clock;
    Engine engine(clock);
    BackendOptions options;
    options.vsync = false;
    auto backend = Backend::Create(engine, options);
    Log::SetQuiet(false);
    if (backend->Headless()) GTEST_SKIP() << "no GL context on this machine";

    const Picture pictures[] = {{64, 32, 4}, {37, 21, 4}, {16, 1, 4}, {40, 24, 1}, {9, 14, 1}};
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (const Picture& p : pictures) {
        SCOPED_TRACE(std::to_string(p.width) + "x" + std::to_string(p.height) + "x" +
                     std::to_string(p.channels));
        const std::vector<uint8_t> pixels = Noise(p, static_cast<unsigned>(p.width * 131 + p.height));
        const GLint internal = p.channels == 4 ? GL_RGBA8 : GL_R8;
        const GLenum format = p.channels == 4 ? GL_RGBA : GL_RED;
        GLuint gpu = 0;
        glGenTextures(1, &gpu);
        glBindTexture(GL_TEXTURE_2D, gpu);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, p.width, p.height, 0, format, GL_UNSIGNED_BYTE,
                     pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);

        std::vector<uint8_t> above = pixels;
        std::vector<uint8_t> below;
        int width = p.width, height = p.height;
        for (int level = 1; width > 1 || height > 1; ++level) {
            MipChain::Halve(above.data(), width, height, p.channels, below);
            width = std::max(1, width / 2);
            height = std::max(1, height / 2);
            const std::vector<uint8_t> gpuLevel = ReadLevel(gpu, level, width, height, p.channels);
            EXPECT_LE(LargestDifference(below, gpuLevel), 1) << "level " << level;
            above = gpuLevel; // each level from the one above as the GPU made it
        }
        glDeleteTextures(1, &gpu);

        // Uploaded with its levels made here, every level reads back as made.
        const MipChain::Levels made = MipChain::Below(pixels.data(), p.width, p.height, p.channels, -1);
        GLuint ours = 0;
        glGenTextures(1, &ours);
        glBindTexture(GL_TEXTURE_2D, ours);
        MipChain::Upload(internal, format, p.width, p.height, pixels.data(), made);
        width = p.width;
        height = p.height;
        for (size_t level = 1; level <= made.size(); ++level) {
            width = std::max(1, width / 2);
            height = std::max(1, height / 2);
            EXPECT_EQ(ReadLevel(ours, static_cast<int>(level), width, height, p.channels), made[level - 1])
                << "uploaded level " << level;
        }
        glDeleteTextures(1, &ours);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
}
} // namespace
