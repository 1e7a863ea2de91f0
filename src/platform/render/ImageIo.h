#pragma once
// PNG reading and writing (stb_image, stb_image_write) for textures and screenshots.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ImageIo {
public:
    // No picture read is larger a side (what a phone holds: 4096 x 4096 RGBA is 64 MiB).
    static constexpr int MAX_SIDE = 4096;

    // RGBA8, top row first; false when the file is missing (read through the guarded file read) or not
    // a picture DecodePng takes, with the reason in `problem` when given.
    static bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
                        std::string* problem = nullptr);
    // The size comes from the header and is checked against MAX_SIDE before anything is decoded; 16-bit
    // channels are refused, and stb_image is never let allocate more than a MAX_SIDE square needs, so a
    // small file cannot ask for gigabytes.
    static bool DecodePng(std::string_view bytes, int& width, int& height, std::vector<uint8_t>& rgba,
                          std::string* problem = nullptr);
    // Just the header's size and bit depth; false when there is no PNG header.
    static bool PngSize(std::string_view bytes, int& width, int& height, int& bitDepth);
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};
