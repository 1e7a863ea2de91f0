/*
 * Builds the UI icons as functions from a point to a signed distance, negative inside the shape,
 * and queues one recipe per icon. The shapes hold no state: they join primitives with Union and
 * cut holes with Subtract, so a hole has to be cut after the parts it should pierce are joined.
 * AddIcons pairs names with shapes, and Add wraps a pair in a closure that runs later, when main
 * hands it a Painter. The closure sets the frame, then Icon paints shadow, outline and fill from
 * the same function.
 */
#include "Catalogue.h"

#include "Sdf.h"

using glm::vec2;
using glm::vec4;
using namespace Style;
using namespace Sdf;

namespace {
constexpr int ICON = 128;

// Taking a constant off a distance grows the shape and rounds its corners: the tip at x 0.72 ends
// up at 0.82.
float Play(vec2 p) { return Polygon(p, {{-0.45f, 0.7f}, {-0.45f, -0.7f}, {0.72f, 0.0f}}) - 0.1f; }

float ArrowRight(vec2 p) {
    return Union(Box(p, vec2(-0.28f, 0), vec2(0.45f, 0.2f), 0.08f),
                 Polygon(p, {{0.05f, 0.66f}, {0.05f, -0.66f}, {0.78f, 0.0f}}) - 0.08f);
}

float Skip(vec2 p) {
    // The tip of a and the left edge of b both lie at x -0.05, so once grown by 0.07 the two
    // triangles overlap and read as one silhouette.
    const float a = Polygon(p, {{-0.8f, 0.55f}, {-0.8f, -0.55f}, {-0.05f, 0.0f}}) - 0.07f;
    const float b = Polygon(p, {{-0.05f, 0.55f}, {-0.05f, -0.55f}, {0.62f, 0.0f}}) - 0.07f;
    return Union(Union(a, b), Box(p, vec2(0.74f, 0), vec2(0.08f, 0.55f), 0.06f));
}

float Retry(vec2 p) {
    const float arc = Arc(p, vec2(0), 0.55f, 0.26f, PI * 0.5f + 0.55f, PI * 1.6f);
    const float head = Polygon(p, {{0.18f, 0.98f}, {0.18f, 0.22f}, {0.72f, 0.6f}}) - 0.05f;
    return Union(arc, head);
}

float Gear(vec2 p) {
    float d = Circle(p, vec2(0), 0.6f);
    for (int i = 0; i < 8; ++i) {
        // The point is turned instead of the tooth: turning p by -45 degrees puts the same box 45
        // degrees further counter-clockwise. The box starts at y 0.48, inside the 0.6 disc, so no
        // gap shows at the root.
        const vec2 q = Rotate(p, vec2(0), -i * PI / 4.0f);
        d = Union(d, Box(q, vec2(0, 0.68f), vec2(0.15f, 0.2f), 0.07f));
    }
    return Subtract(d, Circle(p, vec2(0), 0.24f));
}

float Bag(vec2 p) {
    const float body = Polygon(p, {{-0.72f, 0.28f}, {0.72f, 0.28f}, {0.62f, -0.78f}, {-0.62f, -0.78f}}) - 0.08f;
    // The upper half of a ring. The legs below use a radius of 0.075, half its 0.15 thickness, so
    // they carry on from its ends at the same width.
    const float handle = Arc(p, vec2(0, 0.3f), 0.36f, 0.15f, PI * 0.5f, PI);
    const float legs = Union(Capsule(p, vec2(-0.36f, 0.3f), vec2(-0.36f, 0.15f), 0.075f),
                             Capsule(p, vec2(0.36f, 0.3f), vec2(0.36f, 0.15f), 0.075f));
    return Union(Union(body, handle), legs);
}

float Skull(vec2 p) {
    // The smooth join rounds the crease between cranium and jaw; the cuts that follow keep hard
    // edges.
    float head = SmoothUnion(Circle(p, vec2(0, 0.15f), 0.66f), Box(p, vec2(0, -0.5f), vec2(0.38f, 0.26f), 0.12f), 0.1f);
    head = Subtract(head, Circle(p, vec2(-0.26f, 0.08f), 0.19f));
    head = Subtract(head, Circle(p, vec2(0.26f, 0.08f), 0.19f));
    head = Subtract(head, Polygon(p, {{0, -0.1f}, {-0.09f, -0.28f}, {0.09f, -0.28f}}));
    // The slot runs from y -0.76 to -0.48 and the jaw ends at -0.76, so the tooth gaps are open at
    // the bottom.
    head = Subtract(head, Box(p, vec2(-0.13f, -0.62f), vec2(0.035f, 0.14f)));
    head = Subtract(head, Box(p, vec2(0.13f, -0.62f), vec2(0.035f, 0.14f)));
    return head;
}

float Speaker(vec2 p) {
    return Union(Box(p, vec2(-0.55f, 0), vec2(0.2f, 0.24f), 0.06f),
                 Polygon(p, {{-0.45f, 0.24f}, {-0.05f, 0.62f}, {-0.05f, -0.62f}, {-0.45f, -0.24f}}) - 0.05f);
}

float SoundOn(vec2 p) {
    // Both waves are centred on the mouth of the speaker at x -0.05 and face +x, so they stay
    // concentric; move them together with it.
    return Union(Speaker(p), Union(Arc(p, vec2(-0.05f, 0), 0.36f, 0.14f, 0, PI * 0.55f),
                                   Arc(p, vec2(-0.05f, 0), 0.68f, 0.14f, 0, PI * 0.6f)));
}

// The thickness is a radius and the round caps add to size: 0.45 with 0.17 reaches 0.62 from the
// centre along each axis.
float Cross(vec2 p, vec2 c, float size, float thickness) {
    return Union(Capsule(p, c + vec2(-size, -size), c + vec2(size, size), thickness),
                 Capsule(p, c + vec2(-size, size), c + vec2(size, -size), thickness));
}

// Shifting the sample point by minus the offset moves the shape by the offset, here 0.08 to the
// left to make room for the cross.
float SoundOff(vec2 p) { return Union(Speaker(p - vec2(-0.08f, 0)), Cross(p, vec2(0.5f, 0), 0.2f, 0.09f)); }

float Phone(vec2 p) {
    return Subtract(Box(p, vec2(0), vec2(0.3f, 0.58f), 0.12f), Box(p, vec2(0, 0.05f), vec2(0.18f, 0.38f), 0.03f));
}

float Wiggle(vec2 p, float x) {
    // Starts far outside any shape, so the first Union simply takes the first segment.
    float d = 1e9f;
    for (int i = 0; i < 3; ++i) {
        const float y0 = 0.36f - i * 0.24f;
        // The sign alternates so that a segment starts where the last one ended: the first runs
        // from x + 0.08 down to x - 0.08 at y 0.12, and the second starts there and goes back.
        const float dx = i % 2 ? -0.08f : 0.08f;
        d = Union(d, Capsule(p, vec2(x + dx, y0), vec2(x - dx, y0 - 0.24f), 0.06f));
    }
    return d;
}

float VibrationOn(vec2 p) { return Union(Phone(p), Union(Wiggle(p, -0.62f), Wiggle(p, 0.62f))); }

float VibrationOff(vec2 p) {
    // A wide capsule is cut out before the thin stroke is added, which leaves a clear band of 0.17
    // - 0.08 = 0.09 on both sides of the slash. In the other order the cut would erase the stroke.
    return Union(Subtract(Phone(p), Capsule(p, vec2(-0.75f, -0.75f), vec2(0.75f, 0.75f), 0.17f)),
                 Capsule(p, vec2(-0.75f, -0.75f), vec2(0.75f, 0.75f), 0.08f));
}

float Lock(vec2 p) {
    float body = Box(p, vec2(0, -0.3f), vec2(0.56f, 0.44f), 0.14f);
    // Circle and slot overlap between y -0.33 and -0.26, so they cut a single keyhole.
    body = Subtract(body, Union(Circle(p, vec2(0, -0.22f), 0.11f), Box(p, vec2(0, -0.42f), vec2(0.045f, 0.16f))));
    // The legs run down to y 0.1, below the top of the body at 0.14, so the shackle stays
    // attached.
    const float shackle = Union(Arc(p, vec2(0, 0.3f), 0.34f, 0.16f, PI * 0.5f, PI),
                                Union(Capsule(p, vec2(-0.34f, 0.3f), vec2(-0.34f, 0.1f), 0.08f),
                                      Capsule(p, vec2(0.34f, 0.3f), vec2(0.34f, 0.1f), 0.08f)));
    return Union(body, shackle);
}

float Video(vec2 p) {
    const float body = Box(p, vec2(-0.15f, 0), vec2(0.55f, 0.42f), 0.14f);
    const float lens = Polygon(p, {{0.35f, 0.0f}, {0.85f, 0.4f}, {0.85f, -0.4f}}) - 0.06f;
    const float play = Polygon(p, {{-0.3f, 0.2f}, {-0.3f, -0.2f}, {0.02f, 0.0f}}) - 0.03f;
    return Subtract(Union(body, lens), play);
}

float Check(vec2 p) {
    // Both strokes use the point (-0.15, -0.42), where their round caps form the elbow.
    return Union(Capsule(p, vec2(-0.55f, 0.0f), vec2(-0.15f, -0.42f), 0.16f),
                 Capsule(p, vec2(-0.15f, -0.42f), vec2(0.6f, 0.5f), 0.16f));
}

float WifiOff(vec2 p) {
    float d = Circle(p, vec2(0, -0.52f), 0.13f);
    // The radii are 0.36, 0.68 and 1.0 around the dot, each arc a quarter circle facing up.
    for (int i = 0; i < 3; ++i) d = Union(d, Arc(p, vec2(0, -0.52f), 0.36f + i * 0.32f, 0.14f, PI * 0.5f, PI * 0.5f));
    d = Subtract(d, Capsule(p, vec2(-0.7f, 0.7f), vec2(0.7f, -0.7f), 0.17f));
    return Union(d, Capsule(p, vec2(-0.7f, 0.7f), vec2(0.7f, -0.7f), 0.08f));
}

float Home(vec2 p) {
    const float roof = Polygon(p, {{0, 0.78f}, {0.8f, 0.02f}, {-0.8f, 0.02f}}) - 0.06f;
    const float body = Box(p, vec2(0, -0.32f), vec2(0.5f, 0.42f), 0.08f);
    return Subtract(Union(roof, body), Box(p, vec2(0, -0.5f), vec2(0.14f, 0.24f), 0.06f));
}

float Trophy(vec2 p) {
    // The box spans y 0.06 to 0.62 and the circle is centred at 0.62, so only the lower half of
    // the disc is left as the bowl.
    const float bowl = Intersect(Circle(p, vec2(0, 0.62f), 0.56f), Box(p, vec2(0, 0.34f), vec2(0.6f, 0.28f)));
    const float rim = Box(p, vec2(0, 0.62f), vec2(0.56f, 0.08f), 0.04f);
    const float handles = Union(Arc(p, vec2(-0.52f, 0.4f), 0.18f, 0.1f, PI, PI * 1.1f),
                                Arc(p, vec2(0.52f, 0.4f), 0.18f, 0.1f, 0.0f, PI * 1.1f));
    const float stem = Box(p, vec2(0, -0.22f), vec2(0.09f, 0.2f));
    const float base = Box(p, vec2(0, -0.52f), vec2(0.38f, 0.12f), 0.05f);
    return Union(Union(Union(bowl, rim), handles), Union(stem, base));
}

float Pause(vec2 p) {
    return Union(Box(p, vec2(-0.26f, 0), vec2(0.14f, 0.58f), 0.08f), Box(p, vec2(0.26f, 0), vec2(0.14f, 0.58f), 0.08f));
}

float Plus(vec2 p) { return Union(Box(p, vec2(0), vec2(0.62f, 0.17f), 0.1f), Box(p, vec2(0), vec2(0.17f, 0.62f), 0.1f)); }

float Remote(vec2 p) {
    float body = Box(p, vec2(0), vec2(0.36f, 0.86f), 0.2f);
    body = Subtract(body, Circle(p, vec2(0, 0.54f), 0.13f));
    // The inner Subtract makes a ring from radius 0.1 to 0.21. Cutting that ring leaves a solid
    // button of radius 0.1 in the middle.
    body = Subtract(body, Subtract(Circle(p, vec2(0, 0.02f), 0.21f), Circle(p, vec2(0, 0.02f), 0.1f)));
    for (float y : {-0.42f, -0.64f})
        for (float x : {-0.14f, 0.14f}) body = Subtract(body, Circle(p, vec2(x, y), 0.075f));
    return body;
}

// The shape is captured by value because the closure outlives this call. The zero border keeps the
// border entry out of the atlas index.
void Add(std::vector<SpriteRecipe>& out, const char* name, float (*shape)(vec2)) {
    out.push_back({name, ICON, ICON, vec4(0), [shape](Painter& p) {
                       // 128 pixels over 2 x 1.12 units gives about 57 pixels per unit. The extra
                       // 0.12 leaves room around a unit-sized shape for the outline and shadow.
                       p.SetFrameCentered(1.12f);
                       Icon(p, shape);
                   }});
}
} // namespace

void AddIcons(std::vector<SpriteRecipe>& out) {
    Add(out, "icon_play", Play);
    Add(out, "icon_next", ArrowRight);
    // Negating x mirrors the right arrow. The lambda must stay free of captures, since Add takes a
    // plain function pointer.
    Add(out, "icon_back", [](vec2 p) { return ArrowRight(vec2(-p.x, p.y)); });
    Add(out, "icon_skip", Skip);
    Add(out, "icon_retry", Retry);
    Add(out, "icon_settings", Gear);
    Add(out, "icon_shop", Bag);
    Add(out, "icon_survival", Skull);
    Add(out, "icon_sound_on", SoundOn);
    Add(out, "icon_sound_off", SoundOff);
    Add(out, "icon_vibration_on", VibrationOn);
    Add(out, "icon_vibration_off", VibrationOff);
    Add(out, "icon_lock", Lock);
    Add(out, "icon_video", Video);
    Add(out, "icon_close", [](vec2 p) { return Cross(p, vec2(0), 0.45f, 0.17f); });
    Add(out, "icon_check", Check);
    Add(out, "icon_wifi_off", WifiOff);
    Add(out, "icon_home", Home);
    Add(out, "icon_trophy", Trophy);
    Add(out, "icon_pause", Pause);
    Add(out, "icon_plus", Plus);
    Add(out, "icon_remote", Remote);
}
