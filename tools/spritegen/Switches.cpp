// The settings window's on and off switches: a candy pill with its knob at the right (on, green) or at
// the left (off, grey).
#include "Catalogue.h"

#include "Sdf.h"

using glm::vec2;
using glm::vec4;
using namespace Style;

namespace {
void Switch(Painter& p, bool on) {
    // One unit is one pixel with the origin in the centre, so the numbers below are pixels.
    p.SetFrame(1.0f, vec2(p.Width(), p.Height()) * 0.5f);
    const vec4 color = on ? Hex(0x5AD25F) : Hex(0xB3B9CC);
    // For 220 x 124 this is 102 x 52; the margin leaves room for the blurred shadow.
    const vec2 half(p.Width() * 0.5f - 8, p.Height() * 0.5f - 10);
    auto outer = [=](vec2 q) { return Sdf::Box(q, vec2(0), half, half.y); };
    auto inner = [=](vec2 q) { return Sdf::Box(q, vec2(0, -2), half - vec2(7), half.y - 7); };
    p.Fill(outer, vec4(INK.r, INK.g, INK.b, 0.28f), 0.0f, 6.0f, vec2(0, -6));
    p.Fill(outer, Shade(color, 0.45f));
    // Darker at the top than at the bottom, which makes the groove look sunken.
    p.Fill(inner, Paint(Shade(color, 0.78f), Shade(color, 1.12f), half.y, -half.y));
    const float r = half.y - 12.0f;
    // The knob sits at the centre of the pill's round end, x 50 or -50, so its radius of 40 leaves
    // an even rim of 12 around the curve, apart from the 2 pixel lift.
    const vec2 knob(on ? half.x - half.y : -half.x + half.y, 2.0f);
    auto disc = [=](vec2 q) { return Sdf::Circle(q, knob, r); };
    auto gloss = [=](vec2 q) { return Sdf::Circle(q, knob + vec2(-r * 0.25f, r * 0.35f), r * 0.4f); };
    p.Fill(disc, vec4(INK.r, INK.g, INK.b, 0.35f), 0.0f, 4.0f, vec2(0, -5));
    p.Fill(disc, INK, 4.0f);
    p.Fill(disc, Paint(WHITE, Hex(0xE3E6F2), knob.y + r, knob.y - r));
    // Clipping to the disc keeps the blurred highlight off the outline.
    p.FillClipped(gloss, disc, vec4(1, 1, 1, 0.7f), 2.0f);
}
} // namespace

void AddSwitches(std::vector<SpriteRecipe>& out) {
    out.push_back({"switch_on", 220, 124, vec4(0), [](Painter& p) { Switch(p, true); }});
    out.push_back({"switch_off", 220, 124, vec4(0), [](Painter& p) { Switch(p, false); }});
}
