/*
 * Draws each button's icon from signed distances: small helpers measure a point against a stroke,
 * disc, rectangle, polygon or arc, and the SHAPES table combines them into one function per
 * button. For looks the function up through ShapeOf, has Paint wrap it in a texture and keeps that
 * texture for later calls. Paint turns distance into edge coverage, so near its edge a shape must
 * return lengths in the square's units, not just a sign. The table is indexed by catalogue
 * position, which the static asserts enforce at compile time.
 */
#include "remote/RemoteIcons.h"

#include "platform/Math.h"
#include "remote/ButtonCatalogue.h"

#include <array>
#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

namespace {
constexpr int SIZE = 96;
constexpr float PI = 3.14159265f;

// Shapes in the picture's square (x and y from -1 to 1, y towards its top; see RemoteIcons.h).
using Shape = RemoteIcons::Shape;

// A stroke with round ends: h is the nearest spot along a to b, clamped so that points past an end
// measure to that end. The ends must differ, or the division is by zero. With a stroke from x
// -0.62 to 0.62 and half width 0.16, the point (0, 0.26) gives h = 0.5 and a distance of 0.10.
float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float Disc(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}

// The first term counts outside the box, the second inside, where the nearest side decides: the
// centre of a box with half size (0.7, 0.12) gives -0.12.
float Rect(Vec2 p, Vec2 c, Vec2 half) {
    const Vec2 d = glm::abs(p - c) - half;
    return glm::length(glm::max(d, Vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

// Distance to a convex or concave polygon, signed by the even-odd rule. The corners are fixed arrays:
// every pixel of every icon asks.
template <size_t N> float Polygon(Vec2 p, const std::array<Vec2, N>& v) {
    // Kept squared through the loop, so one square root at the end is enough.
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    // j trails i and starts at the last corner, so the closing edge is included.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Counts edges crossed to the right of p. A horizontal edge never passes the first test,
        // which also keeps the division from meeting zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

// An arc of a ring from angle a0 to a1 (radians, counter-clockwise from +x).
float Arc(Vec2 p, float radius, float halfWidth, float a0, float a1) {
    // Needs a0 below a1, at most a full turn apart. The angle is lifted by whole turns to reach
    // a0: for POWER's arc, from about 2.32 to 7.10, straight up (1.57) becomes 7.85 and falls in
    // the gap, where the nearer end point gives a round cap.
    float angle = std::atan2(p.y, p.x);
    while (angle < a0)
        angle += 2.0f * PI;
    if (angle <= a1) return std::abs(glm::length(p) - radius) - halfWidth;
    const Vec2 e0(std::cos(a0) * radius, std::sin(a0) * radius),
        e1(std::cos(a1) * radius, std::sin(a1) * radius);
    return std::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
}

float Union(std::initializer_list<float> ds) {
    float d = 1e9f;
    for (float x : ds)
        d = std::min(d, x);
    return d;
}

// Each button's picture, under the catalogue's name of the button and in the catalogue's order.
struct IconShape {
    const char* button;
    Shape shape;
};

constexpr IconShape SHAPES[] = {
    {"Mute",
     [](Vec2 p) {
         static const std::array<Vec2, 6> SPEAKER{{{-0.8f, -0.25f},
                                                   {-0.45f, -0.25f},
                                                   {0.05f, -0.65f},
                                                   {0.05f, 0.65f},
                                                   {-0.45f, 0.25f},
                                                   {-0.8f, 0.25f}}};
         const float body = Polygon(p, SPEAKER);
         return Union({body, Segment(p, Vec2(0.3f, -0.35f), Vec2(0.8f, 0.35f), 0.1f),
                       Segment(p, Vec2(0.3f, 0.35f), Vec2(0.8f, -0.35f), 0.1f)});
     }},
    {"Power",
     [](Vec2 p) {
         return Union({Arc(p, 0.6f, 0.13f, PI * 0.5f + 0.75f, PI * 2.5f - 0.75f),
                       Segment(p, Vec2(0, 0.15f), Vec2(0, 0.8f), 0.13f)});
     }},
    {"Change",
     [](Vec2 p) {
         static const std::array<Vec2, 3> UP{{{-0.75f, 0.1f}, {-0.3f, 0.72f}, {0.15f, 0.1f}}};
         // Listed in the opposite winding to UP, which the even-odd rule in Polygon ignores.
         static const std::array<Vec2, 3> DOWN{{{-0.15f, -0.1f}, {0.75f - 0.45f, -0.72f}, {0.75f, -0.1f}}};
         const float up = Polygon(p, UP);
         const float down = Polygon(p, DOWN);
         return Union({up, down, Segment(p, Vec2(-0.3f, 0.2f), Vec2(-0.3f, -0.7f), 0.12f),
                       Segment(p, Vec2(0.3f, -0.2f), Vec2(0.3f, 0.7f), 0.12f)});
     }},
    {"Increase",
     [](Vec2 p) {
         return Union({Segment(p, Vec2(-0.62f, 0), Vec2(0.62f, 0), 0.16f),
                       Segment(p, Vec2(0, -0.62f), Vec2(0, 0.62f), 0.16f)});
     }},
    {"Decrease", [](Vec2 p) { return Segment(p, Vec2(-0.62f, 0), Vec2(0.62f, 0), 0.16f); }},
    {"BlackHole",
     [](Vec2 p) {
         const float r = glm::length(p);
         float angle = std::atan2(p.y, p.x);
         // Distance to a spiral that widens by 0.3 a turn, over its first turns.
         float best = 1e9f;
         for (int k = 0; k < 3; ++k) {
             const float theta = (angle < 0 ? angle + 2 * PI : angle) + 2 * PI * k;
             const float sr = 0.08f + theta / (2 * PI) * 0.3f;
             if (sr < 0.85f) best = std::min(best, std::abs(r - sr));
         }
         return Union({best - 0.08f, Disc(p, Vec2(0), 0.14f)});
     }},
    {"IceFreeze",
     [](Vec2 p) {
         float d = 1e9f;
         // Three full strokes 60 degrees apart make six arms; s picks the end of the stroke that
         // gets a pair of barbs, slanting outward from 0.5.
         for (int i = 0; i < 3; ++i) {
             const float a = PI / 3.0f * i + PI / 2.0f;
             const Vec2 dir(std::cos(a), std::sin(a));
             d = std::min(d, Segment(p, -dir * 0.8f, dir * 0.8f, 0.09f));
             for (int s = -1; s <= 1; s += 2) {
                 const Vec2 base = dir * 0.5f * static_cast<float>(s);
                 const Vec2 side(-dir.y, dir.x);
                 d = std::min(d,
                              Segment(p, base, base + (dir * static_cast<float>(s) + side) * 0.22f, 0.07f));
                 d = std::min(d,
                              Segment(p, base, base + (dir * static_cast<float>(s) - side) * 0.22f, 0.07f));
             }
         }
         return d;
     }},
    {"Lightning",
     [](Vec2 p) {
         static const std::array<Vec2, 6> BOLT{{{0.2f, 0.9f},
                                                {-0.5f, -0.05f},
                                                {-0.02f, -0.05f},
                                                {-0.25f, -0.9f},
                                                {0.55f, 0.15f},
                                                {0.05f, 0.15f}}};
         return Polygon(p, BOLT);
     }},
    {"GiftBox",
     [](Vec2 p) {
         // Drawn in outline so that it reads as a parcel at a glance: box, lid, ribbon and bow.
         const float box = std::abs(Rect(p, Vec2(0, -0.3f), Vec2(0.56f, 0.42f))) - 0.08f;
         const float lid = Rect(p, Vec2(0, 0.22f), Vec2(0.7f, 0.12f));
         const float ribbon = Segment(p, Vec2(0, -0.7f), Vec2(0, 0.3f), 0.08f);
         // Full turns, so the end caps of Arc never come into play.
         const float bows = Union({Arc(p - Vec2(-0.22f, 0.5f), 0.18f, 0.08f, 0.0f, 2 * PI),
                                   Arc(p - Vec2(0.22f, 0.5f), 0.18f, 0.08f, 0.0f, 2 * PI)});
         return Union({box, lid, ribbon, bows});
     }},
};

// Compares text, not pointers. Surplus entries in SHAPES go unnoticed here, hence the separate
// size check.
constexpr bool InCatalogueOrder() {
    for (size_t i = 0; i < ButtonCatalogue::COUNT; ++i)
        if (std::string_view(SHAPES[i].button) != ButtonCatalogue::ENTRIES[i].name) return false;
    return true;
}
static_assert(std::size(SHAPES) == ButtonCatalogue::COUNT,
              "RemoteIcons.cpp: every button of the catalogue needs its icon in SHAPES, and only those");
static_assert(InCatalogueOrder(),
              "RemoteIcons.cpp: SHAPES names the catalogue's buttons in the catalogue's order");

std::shared_ptr<Texture> Paint(Shape shape) {
    // Painted when first drawn: a headless run never spends its start on icons nobody sees.
    auto texture = Texture::Painted(SIZE, SIZE, [shape](std::vector<uint8_t>& pixels) {
        const float pixel = 2.0f / SIZE;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                // Samples the pixel's centre and flips y, so row 0 is the picture's top.
                const Vec2 p((x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel);
                // Smooths the edge over one pixel: half covered on the edge itself, full from half
                // a pixel inside, and 0.75 (alpha 191) a quarter pixel inside.
                const float coverage = glm::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
                uint8_t* out = &pixels[(static_cast<size_t>(y) * SIZE + x) * 4];
                // White even where clear, so texture filtering brings no dark fringe to the edge.
                out[0] = out[1] = out[2] = 255;
                out[3] = static_cast<uint8_t>(std::round(coverage * 255.0f));
            }
    });
    // Wrapping would let filtering blend opposite borders.
    texture->repeat = false;
    return texture;
}
} // namespace

// Past the end the constant 1 means outside everywhere, an empty picture, whereas For answers
// plain white.
RemoteIcons::Shape RemoteIcons::ShapeOf(size_t button) {
    return button < std::size(SHAPES) ? SHAPES[button].shape : [](Vec2) { return 1.0f; };
}

std::shared_ptr<Texture> RemoteIcons::For(size_t button) {
    // Slots stay null until first asked for; later callers share the same texture object.
    static std::array<std::shared_ptr<Texture>, ButtonCatalogue::COUNT> painted;
    if (button >= painted.size()) return Texture::White();
    auto& slot = painted[button];
    if (!slot) slot = Paint(ShapeOf(button));
    return slot;
}
