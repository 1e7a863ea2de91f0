#include "platform/render/MipChain.h"

#include "platform/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
// Where a texel of the level below samples along one side: the two source texels and the weight of the
// second, for a linear sample at the texel's centre.
struct Tap {
    int first;
    int second;
    float weight;
};

std::vector<Tap> TapsAlong(int source, int target) {
    std::vector<Tap> taps(static_cast<size_t>(target));
    const float scale = static_cast<float>(source) / static_cast<float>(target);
    for (int i = 0; i < target; ++i) {
        const float centre = std::max(0.0f, (static_cast<float>(i) + 0.5f) * scale - 0.5f);
        const int first = std::min(static_cast<int>(centre), source - 1);
        taps[static_cast<size_t>(i)] = {first, std::min(first + 1, source - 1),
                                        centre - static_cast<float>(first)};
    }
    return taps;
}

// Even sides: every texel below is the rounded mean of a 2x2 block.
void HalveEven(const uint8_t* pixels, int width, int channels, int outWidth, int outHeight, uint8_t* out) {
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    for (int y = 0; y < outHeight; ++y) {
        const uint8_t* top = pixels + static_cast<size_t>(2 * y) * rowBytes;
        const uint8_t* bottom = top + rowBytes;
        for (int x = 0; x < outWidth; ++x) {
            for (int c = 0; c < channels; ++c) {
                const size_t left = static_cast<size_t>(2 * x) * channels + c;
                const size_t right = left + channels;
                *out++ =
                    static_cast<uint8_t>((top[left] + top[right] + bottom[left] + bottom[right] + 2) >> 2);
            }
        }
    }
}

void HalveFiltered(const uint8_t* pixels, int width, int height, int channels, int outWidth, int outHeight,
                   uint8_t* out) {
    const std::vector<Tap> columns = TapsAlong(width, outWidth);
    const std::vector<Tap> rows = TapsAlong(height, outHeight);
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    for (const Tap& row : rows) {
        const uint8_t* top = pixels + static_cast<size_t>(row.first) * rowBytes;
        const uint8_t* bottom = pixels + static_cast<size_t>(row.second) * rowBytes;
        for (const Tap& column : columns) {
            for (int c = 0; c < channels; ++c) {
                const size_t left = static_cast<size_t>(column.first) * channels + c;
                const size_t right = static_cast<size_t>(column.second) * channels + c;
                const float upper = top[left] + (top[right] - top[left]) * column.weight;
                const float lower = bottom[left] + (bottom[right] - bottom[left]) * column.weight;
                *out++ = static_cast<uint8_t>(std::lround(upper + (lower - upper) * row.weight));
            }
        }
    }
}
} // namespace

void MipChain::Halve(const uint8_t* pixels, int width, int height, int channels, std::vector<uint8_t>& out) {
    const int outWidth = std::max(1, width / 2);
    const int outHeight = std::max(1, height / 2);
    out.resize(static_cast<size_t>(outWidth) * outHeight * channels);
    if (width % 2 == 0 && height % 2 == 0)
        HalveEven(pixels, width, channels, outWidth, outHeight, out.data());
    else
        HalveFiltered(pixels, width, height, channels, outWidth, outHeight, out.data());
}

void MipChain::Upload(int internalFormat, unsigned format, int channels, int width, int height,
                      const uint8_t* pixels, int lastLevel) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    std::vector<uint8_t> above;
    std::vector<uint8_t> below;
    int level = 0;
    while ((lastLevel < 0 || level < lastLevel) && (width > 1 || height > 1)) {
        Halve(level == 0 ? pixels : above.data(), width, height, channels, below);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        ++level;
        glTexImage2D(GL_TEXTURE_2D, level, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                     below.data());
        above.swap(below);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
}
