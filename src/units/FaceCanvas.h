#pragma once
// A square RGBA picture that face drawings paint into with soft-edged shapes, so a face stays smooth when
// a phone shows it small. Coordinates are pixels, origin top-left, y down.
#include "platform/Math.h"

#include <cstdint>
#include <vector>

class FaceCanvas {
public:
    explicit FaceCanvas(int size);

    int Size() const { return _size; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }

    void Disc(Vec2 centre, float radius, const Color& color);
    void Ellipse(Vec2 centre, Vec2 radii, const Color& color);
    // The lower (down = true) or upper half of an ellipse: open mouths and sleepy lids.
    void HalfEllipse(Vec2 centre, Vec2 radii, bool down, const Color& color);
    // A stroke of the given width with round ends through the points.
    void Stroke(const std::vector<Vec2>& points, float width, const Color& color);
    void Triangle(Vec2 a, Vec2 b, Vec2 c, const Color& color);
    // An arc of a circle from one angle to another (degrees, 0 = +x, counter-clockwise on screen).
    void Arc(Vec2 centre, float radius, float fromDeg, float toDeg, float width, const Color& color);

private:
    // Paints color over every pixel of the box with the coverage that signedDistance gives (negative inside).
    template <class F> void Fill(Vec2 lo, Vec2 hi, const Color& color, F&& signedDistance);
    void Blend(int x, int y, const Color& color, float coverage);

    int _size;
    std::vector<uint8_t> _pixels;
};
