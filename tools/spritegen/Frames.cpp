/*
 * Paints the plain shapes, buttons, panels and bars, mostly in pixel units with the origin in the
 * middle of the sprite. Each painter stacks fills from back to front: a shadow or rim, then
 * smaller shapes inset from the same outline, then sometimes a gloss clipped to the face.
 * AddFrames pairs the painters with names, sizes and sliced borders. A border has to cover the
 * empty margin plus the corner radius, or the corners would stretch with the sprite; a button
 * needs 10 + 46 = 56 and has 72.
 */
#include "Catalogue.h"

#include "Sdf.h"

using glm::vec2;
using glm::vec4;
using namespace Style;

namespace {
struct Swatch {
    const char* name;
    unsigned rgb;
};

// Each entry yields two sprites, such as button_green and button_circle_green, so renaming one
// here renames both.
constexpr Swatch SWATCHES[] = {{"green", 0x5AD25F}, {"blue", 0x3DA5F5}, {"orange", 0xFF9A1F}, {"pink", 0xFF5C9E},
                               {"purple", 0x9D6BFF}, {"yellow", 0xFFCF2E}, {"red", 0xFF5147}, {"grey", 0xB3B9CC},
                               {"white", 0xFFFFFF}};

// A candy button: dark rim, darker lip at the bottom, lighter face with a gloss; in pixel units.
void CandyBox(Painter& p, vec4 color, vec2 half, float radius) {
    p.SetFrame(1.0f, vec2(p.Width(), p.Height()) * 0.5f);
    const vec4 rim = Shade(color, 0.42f);
    auto outer = [=](vec2 q) { return Sdf::Box(q, vec2(0), half, radius); };
    // Taking 6 off the radius as well as the half size keeps the rim equally wide round the
    // corners.
    auto lip = [=](vec2 q) { return Sdf::Box(q, vec2(0), half - vec2(6), radius - 6); };
    // Raised by 6 and 12 shorter each way: with half 86 the face runs from -68 to 80 and the lip
    // from -80 to 80. The tops meet and 12 pixels of lip show below.
    auto face = [=](vec2 q) { return Sdf::Box(q, vec2(0, 6), half - vec2(6, 12), radius - 6); };
    auto gloss = [=](vec2 q) {
        return Sdf::Box(q, vec2(0, half.y - 30), vec2(half.x - 30, 11), 11);
    };
    p.Fill(outer, vec4(INK.r, INK.g, INK.b, 0.28f), 0.0f, 6.0f, vec2(0, -6));
    p.Fill(outer, rim);
    p.Fill(lip, Shade(color, 0.72f));
    p.Fill(face, Paint(Shade(color, 1.18f), color, half.y, -half.y));
    p.FillClipped(gloss, face, vec4(1, 1, 1, 0.45f), 2.0f);
}

void CandyCircle(Painter& p, vec4 color) {
    p.SetFrame(1.0f, vec2(p.Width(), p.Height()) * 0.5f);
    const float r = p.Width() * 0.5f - 10.0f;
    auto outer = [=](vec2 q) { return Sdf::Circle(q, vec2(0), r); };
    auto lip = [=](vec2 q) { return Sdf::Circle(q, vec2(0), r - 6); };
    // The radius is 5 less than the lip's and the centre 5 higher, so the tops touch and 10 pixels
    // of lip show at the bottom.
    auto face = [=](vec2 q) { return Sdf::Circle(q, vec2(0, 5), r - 11); };
    auto gloss = [=](vec2 q) { return Sdf::Box(q, vec2(0, r * 0.52f), vec2(r * 0.45f, r * 0.14f), r * 0.14f); };
    p.Fill(outer, vec4(INK.r, INK.g, INK.b, 0.28f), 0.0f, 6.0f, vec2(0, -6));
    p.Fill(outer, Shade(color, 0.42f));
    p.Fill(lip, Shade(color, 0.72f));
    p.Fill(face, Paint(Shade(color, 1.18f), color, r, -r));
    p.FillClipped(gloss, face, vec4(1, 1, 1, 0.45f), 2.0f);
}

void Panel(Painter& p) {
    p.SetFrame(1.0f, vec2(p.Width(), p.Height()) * 0.5f);
    const vec2 half(86, 86);
    auto outer = [=](vec2 q) { return Sdf::Box(q, vec2(0), half, 44); };
    // Leaves a border of 10 pixels at the top and sides and 18 at the bottom.
    auto inner = [=](vec2 q) { return Sdf::Box(q, vec2(0, 4), half - vec2(10, 14), 36); };
    p.Fill(outer, vec4(INK.r, INK.g, INK.b, 0.3f), 0.0f, 10.0f, vec2(0, -8));
    p.Fill(outer, Hex(0x6A55D8));
    p.Fill(inner, Paint(Hex(0xFFFFFF), Hex(0xF1ECFF), half.y, -half.y));
}

void Capsule(Painter& p, vec4 color, bool track) {
    p.SetFrame(1.0f, vec2(p.Width(), p.Height()) * 0.5f);
    const vec2 half(p.Width() * 0.5f - 4, p.Height() * 0.5f - 4);
    // A radius equal to the half height makes both ends half circles.
    auto outer = [=](vec2 q) { return Sdf::Box(q, vec2(0), half, half.y); };
    auto inner = [=](vec2 q) { return Sdf::Box(q, vec2(0), half - vec2(5), half.y - 5); };
    // The track is painted in shades of INK and has no gloss; color plays no part in it.
    if (track) {
        p.Fill(outer, Shade(INK, 1.0f));
        p.Fill(inner, Paint(Shade(INK, 0.7f), Shade(INK, 1.35f), half.y, -half.y));
        return;
    }
    auto gloss = [=](vec2 q) { return Sdf::Box(q, vec2(0, half.y * 0.42f), vec2(half.x - 18, 5), 5); };
    p.Fill(outer, Shade(color, 0.5f));
    p.Fill(inner, Paint(Shade(color, 1.2f), Shade(color, 0.85f), half.y, -half.y));
    p.FillClipped(gloss, inner, vec4(1, 1, 1, 0.5f), 2.0f);
}

void SelectionRing(Painter& p) {
    p.SetFrame(1.0f, vec2(p.Width(), p.Height()) * 0.5f);
    const vec2 half(88, 88);
    // The absolute distance less 8 turns the box into a hollow band 16 pixels wide, from 72 to 88
    // along the axes.
    auto ring = [=](vec2 q) { return std::abs(Sdf::Box(q, vec2(0), half - vec2(8), 40)) - 8.0f; };
    p.Fill(ring, INK, 3.0f);
    p.Fill(ring, Paint(Hex(0xFFF27A), Hex(0xFFB31F), half.y, -half.y));
}

void Dim(Painter& p) {
    p.SetFrame(1.0f, vec2(p.Width(), p.Height()) * 0.5f);
    auto box = [=](vec2 q) { return Sdf::Box(q, vec2(0), vec2(p.Width(), p.Height()) * 0.5f - vec2(2), 40); };
    p.Fill(box, vec4(INK.r, INK.g, INK.b, 0.78f));
}
} // namespace

void AddFrames(std::vector<SpriteRecipe>& out) {
    out.push_back({"white", 8, 8, vec4(0), [](Painter& p) {
                       // A constant negative distance puts every point inside, so the whole sprite
                       // is filled.
                       p.Fill([](vec2) { return -100.0f; }, WHITE);
                   }});
    out.push_back({"circle", 128, 128, vec4(0), [](Painter& p) {
                       p.Fill([](vec2 q) { return Sdf::Circle(q, vec2(0), 0.96f); }, WHITE);
                   }});
    out.push_back({"glow", 128, 128, vec4(0), [](Painter& p) {
                       p.Fill([](vec2 q) { return Sdf::Circle(q, vec2(0), 0.5f); }, vec4(1, 1, 1, 0.8f), 0.0f, 60.0f);
                   }});
    for (const Swatch& s : SWATCHES) {
        const vec4 color = Hex(s.rgb);
        // The colour is copied into the painter, which runs after this loop has ended.
        out.push_back({std::string("button_") + s.name, 192, 192, vec4(72), [color](Painter& p) {
                           CandyBox(p, color, vec2(86, 86), 46);
                       }});
        out.push_back({std::string("button_circle_") + s.name, 192, 192, vec4(0), [color](Painter& p) {
                           CandyCircle(p, color);
                       }});
    }
    out.push_back({"panel", 192, 192, vec4(72), Panel});
    out.push_back({"panel_dim", 128, 128, vec4(48), Dim});
    out.push_back({"outline", 192, 192, vec4(72), SelectionRing});
    // The border of 36 equals the 4 pixel margin plus the end radius of 32. Top and bottom borders
    // use up the full height of 72, so only the width has a middle left to stretch.
    out.push_back({"bar_track", 160, 72, vec4(36), [](Painter& p) { Capsule(p, INK, true); }});
    out.push_back({"bar_fill_green", 160, 72, vec4(36), [](Painter& p) { Capsule(p, Hex(0x62DB4B), false); }});
    out.push_back({"bar_fill_yellow", 160, 72, vec4(36), [](Painter& p) { Capsule(p, Hex(0xFFC928), false); }});
    out.push_back({"bar_fill_boss", 160, 72, vec4(36), [](Painter& p) { Capsule(p, Hex(0xFF3F5E), false); }});
}
