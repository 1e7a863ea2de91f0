#pragma once
// Paints one sprite: layers of anti-aliased signed-distance shapes composited front over back.
// Shapes are given in a unit frame (y up, origin at the sprite's centre unless moved); the pixels are
// stored top row first, as every picture of the atlas is.
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

using Shape = std::function<float(glm::vec2)>;

// A colour, or a vertical gradient from top to bottom over [bottomY, topY] of the unit frame.
struct Paint {
    glm::vec4 top{1.0f};
    glm::vec4 bottom{1.0f};
    float topY = 1.0f;
    float bottomY = -1.0f;

    Paint() = default;
    Paint(glm::vec4 c) : top(c), bottom(c) {}
    Paint(glm::vec4 t, glm::vec4 b, float ty = 1.0f, float by = -1.0f) : top(t), bottom(b), topY(ty), bottomY(by) {}
    glm::vec4 At(glm::vec2 p) const;
};

class Painter {
public:
    Painter(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Unit frame: pixels per unit, and where the origin lies (pixels from the top left).
    void SetFrame(float pixelsPerUnit, glm::vec2 originPx);
    void SetFrameCentered(float halfExtentUnits = 1.0f);
    float PixelsPerUnit() const { return _ppu; }

    // The shape grown by grow units, blurred over blurPx pixels, moved by offset units.
    void Fill(const Shape& shape, const Paint& paint, float grow = 0.0f, float blurPx = 1.0f,
              glm::vec2 offset = glm::vec2(0.0f));
    // Paint clipped to the inside of clip: for highlights inside a body.
    void FillClipped(const Shape& shape, const Shape& clip, const Paint& paint, float blurPx = 1.0f);

    // A straight-alpha RGBA8 picture of the painter's size laid over what is painted.
    void Stamp(const std::vector<uint8_t>& rgba);

    // Straight-alpha RGBA8; transparent pixels take the colour of their nearest painted neighbour so
    // filtering at the edges does not darken.
    std::vector<uint8_t> Finish() const;

private:
    glm::vec2 ToUnit(int x, int y) const;
    void Blend(int index, glm::vec4 color, float coverage);

    int _width;
    int _height;
    float _ppu = 1.0f;
    glm::vec2 _origin{0.0f};
    std::vector<glm::vec4> _pixels; // premultiplied
};
