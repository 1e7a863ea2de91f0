#pragma once
// An RGBA8 image for materials: loaded from PNG or made from a pixel buffer (procedural faces, tools).
// The GPU copy is made when first drawn; after changing Pixels() call MarkDirty.
#include <cstdint>
#include <functional>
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
    // A picture made by code, painted when its pixels are first read (a headless run never reads them):
    // `paint` fills width * height * 4 bytes.
    using Painter = std::function<void(std::vector<uint8_t>& rgba)>;
    static std::shared_ptr<Texture> Painted(int width, int height, Painter paint);
    // Paints every picture still waiting: a windowed start does it while the window's libraries load.
    static void PaintPending();

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::vector<uint8_t>& Pixels() {
        if (_painter) Paint();
        return _pixels;
    }
    const std::vector<uint8_t>& Pixels() const {
        if (_painter) Paint();
        return _pixels;
    }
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
    Texture(int width, int height, Painter paint);
    void Paint() const;

    int _width;
    int _height;
    mutable std::vector<uint8_t> _pixels;
    mutable Painter _painter; // set until the pixels are painted
    mutable bool _dirty = true;
    mutable Gpu _gpu;
};
