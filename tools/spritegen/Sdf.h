/*
 * Primitives map a point to a signed length, and the operators at the end combine such lengths
 * with min and max. Painter scales the results to pixels for edges, outlines and blurs, so a
 * primitive has to return a real distance and not just the right sign. Combining keeps the edge
 * itself exact, but the distance away from it may be off, for example around a cut corner.
 */
#pragma once
// Signed distances of the shapes the sprites are built from: negative inside, in the caller's units.
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Sdf {
using glm::vec2;
constexpr float PI = 3.14159265358979f;

inline float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

inline float Box(vec2 p, vec2 c, vec2 half, float radius = 0.0f) {
    // The radius comes out of half first and is added back at the end, so half is the full outer
    // size and rounding never enlarges the box. A radius equal to the shorter half makes a pill.
    const vec2 q = glm::abs(p - c) - half + vec2(radius);
    // The length term measures points outside; the min term is the negative depth inside.
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

inline float Capsule(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    // Position of the nearest point along the segment, clamped to its ends. The ends must differ,
    // as their squared distance is the divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

inline float Ring(vec2 p, vec2 c, float r, float thickness) { return std::abs(glm::length(p - c) - r) - thickness * 0.5f; }

// Any simple polygon, corners in order.
inline float Polygon(vec2 p, const std::vector<vec2>& v) {
    // Distances stay squared until the end to save roots. The list must not be empty and
    // neighbouring corners must differ.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Even-odd test: each edge crossed by a horizontal ray from p flips the sign, so either
        // winding works.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A ring's arc centred on the angle mid (radians from +x, counter-clockwise), spanning span radians.
inline float Arc(vec2 p, vec2 c, float r, float thickness, float mid, float span) {
    vec2 q = p - c;
    const float cs = std::cos(-mid), sn = std::sin(-mid);
    // Turning by -mid makes the arc symmetric about +x, so comparing the absolute angle with half
    // the span is enough.
    q = vec2(q.x * cs - q.y * sn, q.x * sn + q.y * cs);
    const float a = std::atan2(q.y, q.x);
    if (std::abs(a) <= span * 0.5f) return std::abs(glm::length(q) - r) - thickness * 0.5f;
    // Past the span the nearest points are the two arc ends, which gives round caps.
    const vec2 e1 = r * vec2(std::cos(span * 0.5f), std::sin(span * 0.5f));
    const vec2 e2 = vec2(e1.x, -e1.y);
    return std::min(glm::length(q - e1), glm::length(q - e2)) - thickness * 0.5f;
}

inline vec2 Rotate(vec2 p, vec2 c, float radians) {
    const vec2 q = p - c;
    const float cs = std::cos(radians), sn = std::sin(radians);
    return c + vec2(q.x * cs - q.y * sn, q.x * sn + q.y * cs);
}

inline std::vector<vec2> Star(vec2 c, float outer, float inner, int points, float rotation = 0.0f) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Corners start straight up and alternate outer and inner: 5 points give 10 corners, 36
        // degrees apart.
        const float a = PI * 0.5f + rotation + i * PI / points;
        const float r = i % 2 ? inner : outer;
        v.push_back(c + r * vec2(std::cos(a), std::sin(a)));
    }
    return v;
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
// Where a equals b the result is k / 4 lower than min; once they differ by k or more it is plain
// min. k must not be 0.
inline float SmoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}
} // namespace Sdf
