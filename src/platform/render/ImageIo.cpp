/*
 * Moves PNG images between files and tightly packed RGBA byte vectors through stb.
 */
#include "platform/render/ImageIo.h"

// Static copies of stb so another part of the engine may embed its own without clashing symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

bool ImageIo::ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    int channels = 0;
    // The last argument asks for four channels whatever the file holds; channels only receives the
    // file's own count. On failure rgba keeps its old contents.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

bool ImageIo::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // stb reads width * height * 4 bytes without knowing the vector's size: a 2 x 2 image needs
    // 16. The cast keeps the product from overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}
