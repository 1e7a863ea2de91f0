#include "platform/render/ImageIo.h"

#include "platform/Files.h"

#include <cstdlib>
#include <cstring>

namespace {
// The largest block stb_image may take: the inflated rows of a MAX_SIDE square of four channels with
// their filter bytes, with room to spare. A picture that inflates to more is damage.
constexpr size_t MAX_DECODE_BLOCK =
    size_t(ImageIo::MAX_SIDE) * (size_t(ImageIo::MAX_SIDE) * 4 + 1) + (size_t(1) << 16);

void* CappedMalloc(size_t size) { return size > MAX_DECODE_BLOCK ? nullptr : std::malloc(size); }
void* CappedRealloc(void* block, size_t size) { return size > MAX_DECODE_BLOCK ? nullptr : std::realloc(block, size); }
} // namespace

// Static copies of stb so another part of the engine may embed its own without clashing symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MALLOC(size) CappedMalloc(size)
#define STBI_REALLOC(block, size) CappedRealloc(block, size)
#define STBI_FREE(block) std::free(block)
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {
uint32_t BigEndian32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

void Say(std::string* problem, const std::string& why) {
    if (problem) *problem = why;
}

// Walks the chunks after the signature: each must lie inside the file, and the image data may come in no
// empty chunk (stb_image would copy it from nowhere).
bool ChunksInside(std::string_view bytes) {
    size_t at = 8;
    while (bytes.size() - at >= 12) {
        const size_t length = BigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length > bytes.size() - at - 12 || (length == 0 && type == "IDAT")) return false;
        if (type == "IEND") return true;
        at += 12 + length;
    }
    return false;
}
} // namespace

bool ImageIo::PngSize(std::string_view bytes, int& width, int& height, int& bitDepth) {
    static const char SIGNATURE[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    // The signature, then the IHDR chunk first: length 13, type, width, height, bit depth.
    if (bytes.size() < 8 + 8 + 13 || std::memcmp(bytes.data(), SIGNATURE, 8) != 0 ||
        BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR")
        return false;
    const uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
    width = w > 0x7fffffff ? -1 : static_cast<int>(w);
    height = h > 0x7fffffff ? -1 : static_cast<int>(h);
    bitDepth = static_cast<uint8_t>(bytes[24]);
    return true;
}

bool ImageIo::DecodePng(std::string_view bytes, int& width, int& height, std::vector<uint8_t>& rgba,
                        std::string* problem) {
    int bitDepth = 0;
    rgba.clear();
    if (!PngSize(bytes, width, height, bitDepth)) {
        Say(problem, "is no PNG");
        return false;
    }
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        Say(problem, "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, beyond 1 to " +
                         std::to_string(MAX_SIDE) + " a side");
        return false;
    }
    if (bitDepth > 8) {
        Say(problem, "has 16-bit channels");
        return false;
    }
    if (!ChunksInside(bytes)) {
        Say(problem, "has chunks past its end or no end");
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data || w != width || h != height) {
        stbi_image_free(data);
        Say(problem, "does not decode to its size");
        return false;
    }
    rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool ImageIo::ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
                      std::string* problem) {
    const auto bytes = Files::ReadText(path, problem);
    return bytes && DecodePng(*bytes, width, height, rgba, problem);
}

bool ImageIo::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // stb reads width * height * 4 bytes without knowing the vector's size: a 2 x 2 image needs
    // 16. The cast keeps the product from overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}
