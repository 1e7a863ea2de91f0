/*
 * Keeps a picture as RGBA pixels, four bytes a texel, either handed over ready or produced later
 * by a painter function. Pictures from files and buffers hold their pixels at once, while painted
 * ones also join a shared waiting list that PaintPending works through. Both ways end with a
 * buffer of exactly width x height x 4 bytes.
 */
#include "platform/Texture.h"

#include "platform/Log.h"
#include "platform/render/GpuResources.h"
#include "platform/render/ImageIo.h"

#include <algorithm>

// Sides below 1 are raised to 1, so 0 x 5 becomes 1 x 5 and expects 20 bytes.
Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : _width(std::max(1, width)), _height(std::max(1, height)), _pixels(std::move(rgba)) {
    const size_t expected = static_cast<size_t>(_width) * _height * 4;
    if (_pixels.size() != expected) {
        // The GPU upload reads exactly this many bytes: a short buffer is padded white, never overread.
        Log::Info("Texture: pixel buffer does not match " + std::to_string(_width) + "x" +
                  std::to_string(_height));
        // Also cuts a buffer that is too long; 255 goes only into added bytes.
        _pixels.resize(expected, 255);
    }
}

// Takes the size unchecked, so callers must refuse bad ones first, as Painted does.
Texture::Texture(int width, int height, Painter paint) : _width(width), _height(height), _painter(std::move(paint)) {}

Texture::~Texture() {
    GpuResources::Release(_gpu);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string problem;
    if (!ImageIo::ReadPng(path, w, h, rgba, &problem)) {
        Log::Info("Texture: cannot read " + path + ": " + problem);
        return nullptr;
    }
    return std::make_shared<Texture>(w, h, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint8_t>& rgba) {
    // Stricter than the constructor: a wrong size is refused with null instead of padded. Widening
    // to size_t before multiplying keeps large sizes from overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Info("Texture: pixel buffer does not match " + std::to_string(width) + "x" +
                  std::to_string(height));
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, rgba);
}

namespace {
// Painted pictures not yet painted, for PaintPending.
std::vector<std::weak_ptr<Texture>>& Waiting() {
    // Weak entries, so waiting to be painted does not keep a dropped texture alive.
    static std::vector<std::weak_ptr<Texture>> waiting;
    return waiting;
}
} // namespace

std::shared_ptr<Texture> Texture::Painted(int width, int height, Painter paint) {
    if (width <= 0 || height <= 0 || !paint) {
        Log::Info("Texture: a painted picture needs a size and a painter, got " + std::to_string(width) + "x" +
                  std::to_string(height));
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture(width, height, std::move(paint)));
    Waiting().push_back(texture);
    return texture;
}

// Textures dropped since they were made no longer lock and are skipped. The list is then emptied,
// so a later call deals only with newer pictures.
void Texture::PaintPending() {
    for (const std::weak_ptr<Texture>& entry : Waiting())
        if (auto texture = entry.lock()) texture->Pixels();
    Waiting().clear();
}

void Texture::Paint() const {
    // Taken out first: the painter runs once, whatever it reads.
    Painter paint = std::move(_painter);
    // A moved-from std::function may still hold something; this makes it surely empty.
    _painter = nullptr;
    const size_t expected = static_cast<size_t>(_width) * _height * 4;
    // The painter starts from fully transparent black and may leave texels untouched.
    std::vector<uint8_t> rgba(expected, 0);
    paint(rgba);
    if (rgba.size() != expected) {
        // As for a buffer handed in: the upload reads exactly this many bytes.
        Log::Info("Texture: painted pixels do not match " + std::to_string(_width) + "x" +
                  std::to_string(_height));
        rgba.resize(expected, 255);
    }
    _pixels = std::move(rgba);
}

// One shared 1 x 1 texture, made on the first call and kept for the rest of the run.
const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white =
        std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    return white;
}
