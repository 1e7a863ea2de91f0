#pragma once
// An RGBA8 image for materials: loaded from PNG or made from a pixel buffer (procedural faces, tools).
// The GPU copy is made when first drawn; after changing Pixels() call MarkDirty.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // None (logged) when the file is missing or not an image.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // rgba holds width * height * 4 bytes, top row first; none (logged) when it does not.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<uint8_t>& rgba);
    // A shared 1x1 white texture: what an untextured material samples.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::vector<uint8_t>& Pixels() { return _pixels; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    void MarkDirty() { _dirty = true; }

    bool smooth = true; // linear filtering; false for crisp pixel art
    bool repeat = true; // wrap; false clamps to the edge

    // GPU name, kept by the renderer.
    struct Gpu {
        uint32_t name = 0;
        uint32_t generation = 0;
    };
    Gpu& GpuData() const { return _gpu; }
    bool ConsumeDirty() const { return std::exchange(_dirty, false); }

private:
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    mutable bool _dirty = true;
    mutable Gpu _gpu;
};
