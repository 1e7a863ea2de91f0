/*
 * Builds a picture's smaller levels on the CPU and gives them to the bound 2D texture. Below
 * repeats Halve, feeding each result into the next, and Upload sends the whole chain. Halve takes
 * an integer path for even sides with one or four channels and a float filter for everything else.
 * Upload works out the level sizes again by the same halving rule, so that rule must stay the same
 * in Halve, Below and Upload.
 */
#include "platform/render/MipChain.h"

#include "platform/render/GlApi.h"
#include "platform/render/PixelBuffer.h"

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

// Going from 5 texels to 2, scale is 2.5: texel 0 samples at 0.75 (texels 0 and 1, weight 0.75)
// and texel 1 at 3.25 (texels 3 and 4, weight 0.25). Both indices are held to source - 1, so a
// side of one texel reads texel 0 twice with weight 0.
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

// Even sides: every texel below is the rounded mean of a 2x2 block. The channel count is a constant here,
// so the compiler can run a row in vector registers.
template <int CHANNELS>
void HalveEven(const uint8_t* pixels, int width, int outWidth, int outHeight, uint8_t* out) {
    const size_t rowBytes = static_cast<size_t>(width) * CHANNELS;
    const size_t outRowBytes = static_cast<size_t>(outWidth) * CHANNELS;
    for (int y = 0; y < outHeight; ++y) {
        const uint8_t* top = pixels + static_cast<size_t>(2 * y) * rowBytes;
        const uint8_t* bottom = top + rowBytes;
        for (size_t i = 0; i < outRowBytes; ++i) {
            // Finds the same channel in the left texel of the source pair. With 4 channels, i = 5
            // is channel 1 of output texel 1, so left is 9 (source texel 2) and its neighbour is
            // 13 (texel 3).
            const size_t left = (i / CHANNELS) * 2 * CHANNELS + i % CHANNELS;
            const unsigned sum = top[left] + top[left + CHANNELS] + bottom[left] + bottom[left + CHANNELS];
            // Adding 2 before the shift rounds to nearest: a sum of 7 gives 9 >> 2 = 2, where 7 >>
            // 2 would give 1. The largest sum, 1020, gives 255, so the cast loses nothing.
            out[i] = static_cast<uint8_t>((sum + 2) >> 2);
        }
        out += outRowBytes;
    }
}

// Blends across each of the two source rows and then between them, so any size and channel count
// works. For even sides both weights are 0.5, which gives the same rounded mean as HalveEven.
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
// GL ES 3 and WebGL 2 have immutable texture storage; desktop GL since 4.2 or with the extension.
bool HasTextureStorage() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return !epoxy_is_desktop_gl() || epoxy_gl_version() >= 42 ||
           epoxy_has_gl_extension("GL_ARB_texture_storage");
#endif
}
} // namespace

void MipChain::Halve(const uint8_t* pixels, int width, int height, int channels, std::vector<uint8_t>& out) {
    const int outWidth = std::max(1, width / 2);
    const int outHeight = std::max(1, height / 2);
    const size_t bytes = static_cast<size_t>(outWidth) * outHeight * channels;
    // Reserving first lets the huge page advice reach the memory before resize writes to it.
    ReservePixels(out, bytes);
    out.resize(bytes);
    // Both sides must be even: HalveEven reads a second row and column for every block, and a 4x1
    // picture has no second row. Such a picture goes through the filter, which reads row 0 twice.
    const bool even = width % 2 == 0 && height % 2 == 0;
    if (even && channels == 4)
        HalveEven<4>(pixels, width, outWidth, outHeight, out.data());
    else if (even && channels == 1)
        HalveEven<1>(pixels, width, outWidth, outHeight, out.data());
    else
        HalveFiltered(pixels, width, height, channels, outWidth, outHeight, out.data());
}

MipChain::Levels MipChain::Below(const uint8_t* pixels, int width, int height, int channels, int lastLevel) {
    Levels below;
    // An 8x2 picture yields 4x1, 2x1 and 1x1 when lastLevel is negative, and nothing when it is 0.
    // The source is either the caller's pixels or the last stored level, which stays put because
    // the new level is pushed only after Halve returns.
    while ((lastLevel < 0 || static_cast<int>(below.size()) < lastLevel) && (width > 1 || height > 1)) {
        std::vector<uint8_t> level;
        Halve(below.empty() ? pixels : below.back().data(), width, height, channels, level);
        below.push_back(std::move(level));
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    return below;
}

void MipChain::Upload(int internalFormat, unsigned format, int width, int height, const uint8_t* pixels,
                      const Levels& below) {
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel level 3 texels wide
    // would be read as if each row took 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto levels = static_cast<GLsizei>(below.size() + 1);
    const bool immutable = HasTextureStorage();
    if (immutable) {
        // Storage for every level at once: given level by level, the driver would keep level 0 apart and
        // copy it into a whole chain on the first draw, holding the picture twice.
        glTexStorage2D(GL_TEXTURE_2D, levels, static_cast<GLenum>(internalFormat), width, height);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    }
    for (size_t i = 0; i < below.size(); ++i) {
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        const auto level = static_cast<GLint>(i + 1);
        if (immutable)
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, format, GL_UNSIGNED_BYTE,
                            below[i].data());
        else
            glTexImage2D(GL_TEXTURE_2D, level, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                         below[i].data());
    }
    // GL otherwise expects levels down to 1x1, and a chain cut short by lastLevel would count as
    // incomplete under a mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
}

void MipChain::Upload(int internalFormat, unsigned format, int channels, int width, int height,
                      const uint8_t* pixels, int lastLevel) {
    Upload(internalFormat, format, width, height, pixels, Below(pixels, width, height, channels, lastLevel));
}
