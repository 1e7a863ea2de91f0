/*
 * Turns signed distances into pixels: a shape is evaluated at pixel centres, its distance becomes
 * a coverage, and Blend lays the colour over a float buffer of premultiplied colours. Fill,
 * FillClipped and Stamp all end in Blend, so the order of calls is the order of layers, later ones
 * on top. The frame is shared state that affects the fills made after it is set; Stamp works on
 * raw pixels and ignores it. Finish leaves the buffer as it is and returns bytes.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace {
// A linear ramp centred on the edge, which gets 0.5. With a blur of 3, a point 0.75 pixels outside
// gets 0.5 - 0.25 = 0.25. The lower bound on the blur prevents a division by zero.
float Coverage(float distancePx, float blurPx) {
    return std::clamp(0.5f - distancePx / std::max(blurPx, 1e-3f), 0.0f, 1.0f);
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

glm::vec4 Paint::At(glm::vec2 p) const {
    // Equal heights would divide by zero below, so they give the top colour.
    if (top == bottom || topY == bottomY) return top;
    const float t = std::clamp((p.y - bottomY) / (topY - bottomY), 0.0f, 1.0f);
    return bottom + (top - bottom) * t;
}

Painter::Painter(int width, int height) : _width(width), _height(height), _pixels(size_t(width) * height, glm::vec4(0)) {
    SetFrameCentered();
}

void Painter::SetFrame(float pixelsPerUnit, glm::vec2 originPx) {
    _ppu = pixelsPerUnit;
    _origin = originPx;
}

void Painter::SetFrameCentered(float halfExtentUnits) {
    SetFrame(std::min(_width, _height) * 0.5f / halfExtentUnits, glm::vec2(_width, _height) * 0.5f);
}

glm::vec2 Painter::ToUnit(int x, int y) const {
    // Samples the pixel centre and flips y. In a 128 pixel sprite with the default frame, pixel
    // (0, 0) maps to about (-0.99, 0.99).
    return glm::vec2((x + 0.5f - _origin.x) / _ppu, (_origin.y - (y + 0.5f)) / _ppu);
}

void Painter::Blend(int index, glm::vec4 color, float coverage) {
    const float a = color.a * coverage;
    if (a <= 0.0f) return;
    glm::vec4& d = _pixels[index];
    // Source-over on premultiplied values: colour and alpha share one formula.
    d = glm::vec4(glm::vec3(color) * a, a) + d * (1.0f - a);
}

void Painter::Fill(const Shape& shape, const Paint& paint, float grow, float blurPx, glm::vec2 offset) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const glm::vec2 p = ToUnit(x, y);
            // The offset moves the shape but not the paint, which is looked up at p. Scaling by
            // _ppu makes the blur a width in pixels whatever the frame.
            const float d = (shape(p - offset) - grow) * _ppu;
            const float c = Coverage(d, blurPx);
            if (c > 0.0f) Blend(y * _width + x, paint.At(p), c);
        }
}

void Painter::FillClipped(const Shape& shape, const Shape& clip, const Paint& paint, float blurPx) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const glm::vec2 p = ToUnit(x, y);
            const float c = Coverage(shape(p) * _ppu, blurPx) * Coverage(clip(p) * _ppu, 1.0f);
            if (c > 0.0f) Blend(y * _width + x, paint.At(p), c);
        }
}

void Painter::Stamp(const std::vector<uint8_t>& rgba) {
    // A picture of another size is ignored, leaving the sprite unchanged.
    if (rgba.size() != _pixels.size() * 4) return;
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const uint8_t* q = &rgba[i * 4];
        Blend(static_cast<int>(i), glm::vec4(q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f, 1.0f), q[3] / 255.0f);
    }
}

std::vector<uint8_t> Painter::Finish() const {
    std::vector<glm::vec4> straight(_pixels.size());
    std::vector<bool> known(_pixels.size());
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const glm::vec4& p = _pixels[i];
        // An alpha this small rounds to byte 0 anyway, and dividing by it would magnify noise in
        // the colour.
        known[i] = p.a > 1.0f / 512.0f;
        straight[i] = known[i] ? glm::vec4(glm::vec3(p) / p.a, p.a) : glm::vec4(0.0f);
    }
    // Grow the colours outward a few pixels into the transparent border.
    for (int pass = 0; pass < 4; ++pass) {
        // Newly filled pixels go into a copy, so a pass spreads colour by exactly one pixel and
        // does not depend on the scan direction.
        std::vector<bool> next = known;
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                const int i = y * _width + x;
                if (known[i]) continue;
                glm::vec3 sum(0.0f);
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
                        const int j = ny * _width + nx;
                        if (!known[j]) continue;
                        sum += glm::vec3(straight[j]);
                        ++n;
                    }
                if (n == 0) continue;
                // Alpha stays 0: the pixel remains invisible and only lends its colour to
                // filtering.
                straight[i] = glm::vec4(sum / float(n), 0.0f);
                next[i] = true;
            }
        known = next;
    }
    std::vector<uint8_t> out(_pixels.size() * 4);
    for (size_t i = 0; i < _pixels.size(); ++i) {
        out[i * 4 + 0] = Byte(straight[i].r);
        out[i * 4 + 1] = Byte(straight[i].g);
        out[i * 4 + 2] = Byte(straight[i].b);
        out[i * 4 + 3] = Byte(straight[i].a);
    }
    return out;
}
