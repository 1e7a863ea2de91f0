#pragma once
// PNG reading and writing (stb_image, stb_image_write) for textures and screenshots.
#include <cstdint>
#include <string>
#include <vector>

class ImageIo {
public:
    // RGBA8, top row first; false when the file is missing or not an image.
    static bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};
