/*
 * Paints soft-edged shapes into a buffer of four bytes per pixel, colour then alpha. Each shape
 * gives Fill a bounding box and a signed distance, negative inside; Fill turns the distance into
 * coverage and Blend lays the colour over what is already there. An arc is a stroke through points
 * on a circle.
 */
#include "units/FaceCanvas.h"

#include <algorithm>
#include <cmath>

namespace {
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Clamping t to the segment gives strokes round ends; a segment of no length counts as a
    // point.
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Both radii must be above zero. With radii (20, 10), a point 22 to the right has k 1.1 and yields
// 1, so the edge is softer along the long axis.
float EllipseDistance(Vec2 p, Vec2 c, Vec2 r) {
    Vec2 q = (p - c) / r;
    float k = glm::length(q);
    // Scaled back by the smaller radius: close enough to a true distance for a one-pixel soft edge.
    return (k - 1.0f) * std::min(r.x, r.y);
}

// Positive on the side that Triangle treats as outside. The two points must differ, or there is no
// direction to normalise.
float EdgeSide(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    Vec2 n = glm::normalize(Vec2(e.y, -e.x));
    return glm::dot(p - a, n);
}
} // namespace

FaceCanvas::FaceCanvas(int size) : _size(size), _pixels(static_cast<size_t>(size) * size * 4, 0) {}

template <class F> void FaceCanvas::Fill(Vec2 lo, Vec2 hi, const Color& color, F&& signedDistance) {
    // The two spare pixels keep the soft edge inside the box, and the clamps keep every write
    // inside the buffer.
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 2);
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 2);
    int x1 = std::min(_size - 1, static_cast<int>(std::ceil(hi.x)) + 2);
    int y1 = std::min(_size - 1, static_cast<int>(std::ceil(hi.y)) + 2);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = signedDistance(Vec2(x + 0.5f, y + 0.5f));
            // Measured at the pixel's centre: distance -0.5 gives full cover, 0 gives half and 0.5
            // none.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(x, y, color, coverage);
        }
}

void FaceCanvas::Blend(int x, int y, const Color& color, float coverage) {
    uint8_t* px = &_pixels[(static_cast<size_t>(y) * _size + x) * 4];
    float srcA = color.a * coverage;
    float dstA = px[3] / 255.0f;
    float outA = srcA + dstA * (1.0f - srcA);
    // Nothing to show, and the division below would be by zero.
    if (outA <= 0.0f) return;
    for (int i = 0; i < 3; ++i) {
        float dst = px[i] / 255.0f;
        // Colour is stored undimmed by alpha. On an empty pixel the result is exactly the new
        // colour, so the initial black never darkens an edge.
        float out = (color[i] * srcA + dst * dstA * (1.0f - srcA)) / outA;
        px[i] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
    }
    px[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
}

void FaceCanvas::Disc(Vec2 centre, float radius, const Color& color) {
    Fill(centre - radius, centre + radius, color, [&](Vec2 p) { return glm::length(p - centre) - radius; });
}

void FaceCanvas::Ellipse(Vec2 centre, Vec2 radii, const Color& color) {
    Fill(centre - radii, centre + radii, color, [&](Vec2 p) { return EllipseDistance(p, centre, radii); });
}

void FaceCanvas::HalfEllipse(Vec2 centre, Vec2 radii, bool down, const Color& color) {
    Fill(centre - radii, centre + radii, color, [&](Vec2 p) {
        float cut = down ? centre.y - p.y : p.y - centre.y;
        // The larger distance wins, so a point must be inside the ellipse and on the kept side of
        // the cut.
        return std::max(EllipseDistance(p, centre, radii), cut);
    });
}

void FaceCanvas::Stroke(const std::vector<Vec2>& points, float width, const Color& color) {
    if (points.empty()) return;
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    float half = width * 0.5f;
    Fill(lo - half, hi + half, color, [&](Vec2 p) {
        // Taking the nearest segment first means the stroke is blended once per pixel, so joints
        // and crossings of a translucent line do not darken. One point alone draws a disc.
        float best = glm::length(p - points[0]);
        for (size_t i = 1; i < points.size(); ++i)
            best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
        return best - half;
    });
}

void FaceCanvas::Triangle(Vec2 a, Vec2 b, Vec2 c, const Color& color) {
    // Wind the corners one way so that "outside" is the positive side of every edge.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0.0f) std::swap(b, c);
    Fill(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), color,
         [&](Vec2 p) { return std::max(EdgeSide(p, a, b), std::max(EdgeSide(p, b, c), EdgeSide(p, c, a))); });
}

void FaceCanvas::Arc(Vec2 centre, float radius, float fromDeg, float toDeg, float width, const Color& color) {
    std::vector<Vec2> points;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        float a = MathUtil::Lerp(fromDeg, toDeg, static_cast<float>(i) / steps) * MathUtil::DEG2RAD;
        // The minus sign makes angles run anticlockwise on a canvas whose y grows downwards: 0 is
        // right, 90 is up.
        points.push_back(centre + Vec2(std::cos(a), -std::sin(a)) * radius);
    }
    Stroke(points, width, color);
}
