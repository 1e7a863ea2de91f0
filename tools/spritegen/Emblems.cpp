/*
 * Describes the emblem sprites as recipes: a name, a pixel size and a function that paints the
 * picture later. AddEmblems appends them, and AddSkills adds one per skill in the button
 * catalogue. Shapes are distance functions of a point, combined by union and subtraction and
 * handed to the Painter. Fills stack from back to front, usually shadow, dark outline, body, then
 * details, so their order matters. A painter sets its frame first, because the coordinates of its
 * shapes depend on it.
 */
#include "Catalogue.h"

#include "Sdf.h"

#include "remote/ButtonCatalogue.h"
#include "remote/RemoteIcons.h"

#include <string>

using glm::vec2;
using glm::vec4;
using namespace Style;
using namespace Sdf;

namespace {
float Disk(vec2 p) { return Circle(p, vec2(0), 0.9f); }

// A skill: a coloured disk with a white rim and its symbol.
void SkillDisk(Painter& p, vec4 color) {
    // The frame is set here, so a skill's painter calls this first and then draws its symbol on
    // top in the same coordinates.
    p.SetFrameCentered(1.08f);
    p.Fill(Disk, vec4(INK.r, INK.g, INK.b, 0.3f), 0.05f, 4.0f, vec2(0, -0.06f));
    p.Fill(Disk, INK, 0.05f);
    p.Fill(Disk, WHITE);
    // The coloured disk stops at 0.78 inside the white one of 0.9, which leaves a rim 0.12 wide.
    p.Fill([](vec2 q) { return Circle(q, vec2(0), 0.78f); }, Paint(Shade(color, 1.2f), Shade(color, 0.8f), 0.8f, -0.8f));
    // The gloss is clipped to the coloured disk so its soft edge cannot spill onto the rim.
    p.FillClipped([](vec2 q) { return Box(q, vec2(0, 0.5f), vec2(0.45f, 0.12f), 0.12f); },
                  [](vec2 q) { return Circle(q, vec2(0), 0.78f); }, vec4(1, 1, 1, 0.35f), 2.0f);
}

void BlackHole(Painter& p) {
    SkillDisk(p, Hex(0x7B4DFF));
    for (int i = 0; i < 3; ++i) {
        // Three arms, 120 degrees apart. Turning the sample point back by the angle lets one arc
        // serve for all of them.
        const float a = i * 2.0f * PI / 3.0f;
        p.Fill([a](vec2 q) {
                   const vec2 r = Rotate(q, vec2(0), -a);
                   return Arc(r, vec2(0.16f, 0), 0.4f, 0.1f, PI * 0.5f, PI * 0.9f);
               },
               Hex(0xF3D9FF));
    }
    // The dark disk of 0.2 covers all but a 0.06 ring of this white one.
    p.Fill([](vec2 q) { return Circle(q, vec2(0), 0.26f); }, Hex(0xFFFFFF));
    p.Fill([](vec2 q) { return Circle(q, vec2(0), 0.2f); }, Hex(0x1B1140));
}

float Snowflake(vec2 p) {
    // Starts farther away than any arm, so the first union simply takes the arm's distance.
    float d = 1e9f;
    for (int i = 0; i < 6; ++i) {
        // Six arms 60 degrees apart, each a stem with two twigs that branch off at 0.36 of its 0.6
        // length.
        const vec2 q = Rotate(p, vec2(0), -i * PI / 3.0f);
        d = Union(d, Capsule(q, vec2(0), vec2(0, 0.6f), 0.07f));
        d = Union(d, Capsule(q, vec2(0, 0.36f), vec2(0.16f, 0.52f), 0.055f));
        d = Union(d, Capsule(q, vec2(0, 0.36f), vec2(-0.16f, 0.52f), 0.055f));
    }
    return d;
}

// Taking 0.04 off the distance pushes the outline out by that much and rounds the corners. The
// lower tip then reaches about 0.778 from the centre, just inside the coloured disk of 0.78.
float Bolt(vec2 p) {
    return Polygon(p, {{0.12f, 0.72f}, {-0.42f, -0.04f}, {-0.04f, -0.04f}, {-0.16f, -0.72f}, {0.42f, 0.1f},
                       {0.04f, 0.1f}}) - 0.04f;
}

float Gift(vec2 p) {
    const float box = Box(p, vec2(0, -0.2f), vec2(0.44f, 0.34f), 0.05f);
    const float lid = Box(p, vec2(0, 0.2f), vec2(0.52f, 0.12f), 0.05f);
    return Union(box, lid);
}

// Kept apart from Gift so it can take its own colour. The bow's circles reach down to 0.29, below
// the lid's top at 0.32, so the bow does not float.
float Ribbon(vec2 p) {
    const float band = Union(Box(p, vec2(0, -0.1f), vec2(0.09f, 0.46f)), Box(p, vec2(0, 0.2f), vec2(0.52f, 0.05f)));
    const float bow = Union(Circle(p, vec2(-0.16f, 0.42f), 0.13f), Circle(p, vec2(0.16f, 0.42f), 0.13f));
    return Union(band, bow);
}

void Coin(Painter& p) {
    p.SetFrameCentered(1.08f);
    auto disk = [](vec2 q) { return Circle(q, vec2(0), 0.88f); };
    p.Fill(disk, vec4(INK.r, INK.g, INK.b, 0.3f), 0.06f, 3.0f, vec2(0, -0.06f));
    p.Fill(disk, Hex(0x8A4B00), 0.06f);
    p.Fill(disk, Hex(0xE89A00));
    // Raising the face by 0.04 leaves a rim of 0.22 below and 0.14 above, which gives the coin
    // some thickness.
    p.Fill([](vec2 q) { return Circle(q, vec2(0, 0.04f), 0.7f); }, Paint(Hex(0xFFE45C), Hex(0xFFB800), 0.7f, -0.7f));
    p.Fill([](vec2 q) { return Polygon(q, Star(vec2(0, 0.04f), 0.42f, 0.19f, 5)) - 0.03f; }, Hex(0xFFF6C4));
}

void StarSprite(Painter& p, bool filled) {
    p.SetFrameCentered(1.1f);
    // Both versions share this outline, so a filled star covers an empty one exactly.
    auto star = [](vec2 q) { return Polygon(q, Star(vec2(0, -0.05f), 0.95f, 0.45f, 5)) - 0.06f; };
    if (filled) {
        Emblem(p, star, Hex(0xFFD12E), 0.07f);
        p.FillClipped([](vec2 q) { return Circle(q, vec2(-0.18f, 0.22f), 0.16f); }, star, vec4(1, 1, 1, 0.6f));
    } else {
        p.Fill(star, INK, 0.07f);
        p.Fill(star, Paint(Hex(0x9EA3C2), Hex(0x7D82A6), 0.9f, -0.9f));
    }
}

float Hand(vec2 p) {
    float d = Capsule(p, vec2(-0.05f, 0.0f), vec2(-0.05f, 0.78f), 0.15f);
    // Smooth unions blend finger, palm and thumb without a crease where they meet.
    d = SmoothUnion(d, Box(p, vec2(0.12f, -0.36f), vec2(0.38f, 0.4f), 0.22f), 0.08f);
    d = SmoothUnion(d, Capsule(p, vec2(-0.3f, -0.25f), vec2(-0.58f, 0.06f), 0.13f), 0.06f);
    return d;
}

float HandLines(vec2 p) {
    return Union(Capsule(p, vec2(0.15f, 0.0f), vec2(0.15f, -0.14f), 0.035f),
                 Capsule(p, vec2(0.36f, -0.02f), vec2(0.36f, -0.16f), 0.035f));
}

void Pointer(Painter& p) {
    p.SetFrameCentered(1.05f);
    Icon(p, Hand, 0.07f);
    // The finger lines go on after the icon, whose body would cover them.
    p.Fill(HandLines, Shade(INK, 1.25f));
}

float ArrowDown(vec2 p) {
    // The shaft ends at -0.15, past the head's top edge at 0, so the two join into one piece.
    return Union(Box(p, vec2(0, 0.3f), vec2(0.24f, 0.45f), 0.1f),
                 Polygon(p, {{-0.66f, 0.0f}, {0.66f, 0.0f}, {0.0f, -0.8f}}) - 0.08f);
}

float Warning(vec2 p) { return Polygon(p, {{0, 0.82f}, {0.88f, -0.68f}, {-0.88f, -0.68f}}) - 0.1f; }

// The stroke ends at -0.3 and the dot starts at -0.36, which leaves a gap of 0.06 between them.
float Mark(vec2 p) {
    return Union(Capsule(p, vec2(0, 0.36f), vec2(0, -0.2f), 0.1f), Circle(p, vec2(0, -0.46f), 0.1f));
}

// The boss: a round red monster with horns and a grin.
void BossIcon(Painter& p) {
    p.SetFrameCentered(1.1f);
    auto body = [](vec2 q) {
        const float head = Circle(q, vec2(0, -0.08f), 0.74f);
        // Both base corners of each horn lie inside the head, so only the tip sticks out and no
        // gap shows.
        const float horns = Union(Polygon(q, {{-0.6f, 0.3f}, {-0.25f, 0.55f}, {-0.72f, 0.95f}}) - 0.04f,
                                  Polygon(q, {{0.6f, 0.3f}, {0.25f, 0.55f}, {0.72f, 0.95f}}) - 0.04f);
        return Union(head, horns);
    };
    Emblem(p, body, Hex(0xFF4860), 0.07f);
    for (float x : {-0.27f, 0.27f}) {
        p.Fill([x](vec2 q) { return Circle(q, vec2(x, 0.02f), 0.18f); }, WHITE);
        p.Fill([x](vec2 q) { return Circle(q, vec2(x * 1.1f, -0.02f), 0.09f); }, INK);
    }
    p.Fill([](vec2 q) { return Arc(q, vec2(0, -0.2f), 0.32f, 0.09f, -PI * 0.5f, PI * 0.7f); }, INK);
}

// The level's place in its block of eight: seven stops and the boss at the end, the first `reached` done.
void Progress(Painter& p, int reached) {
    const float w = float(p.Width()), h = float(p.Height());
    // Shapes here are in pixels, with the origin at the middle of the left edge.
    p.SetFrame(1.0f, vec2(0, h * 0.5f));
    // Stops run from 48 to w - 48, so at 640 wide they are about 77.7 apart. The margin of 48
    // leaves room for the boss disk at the end: 38 plus its outline of 5.
    const float step = (w - 2 * 48.0f) / 7.0f;
    auto stop = [&](int i) { return vec2(48.0f + i * step, 0.0f); };
    auto track = [&](vec2 q) { return Box(q, vec2(w * 0.5f, 0), vec2(w * 0.5f - 48.0f, 9.0f), 9.0f); };
    p.Fill(track, INK, 5.0f);
    p.Fill(track, Hex(0xE3DEFA));
    auto done = [&](vec2 q) {
        return Box(q, vec2((48.0f + stop(reached - 1).x) * 0.5f, 0), vec2((stop(reached - 1).x - 48.0f) * 0.5f, 9.0f), 9.0f);
    };
    // At the first stop the finished stretch has no length, so it is not drawn.
    if (reached > 1) p.Fill(done, Hex(0x5AD25F));
    for (int i = 0; i < 7; ++i) {
        const vec2 c = stop(i);
        // With reached = 3, stops 0 and 1 are green with a tick, stop 2 is large and gold, and
        // stops 3 to 6 are white.
        const bool current = i == reached - 1;
        const float r = current ? 30.0f : 22.0f;
        auto dot = [c, r](vec2 q) { return Circle(q, c, r); };
        p.Fill(dot, INK, 5.0f);
        const vec4 color = current ? Hex(0xFFCF2E) : i < reached - 1 ? Hex(0x5AD25F) : Hex(0xFFFFFF);
        p.Fill(dot, Paint(Shade(color, 1.15f), Shade(color, 0.88f), r, -r));
        if (i < reached - 1)
            p.Fill([c](vec2 q) {
                       // The tick is drawn in units of 16 pixels. Multiplying the distance by 16
                       // again turns it back into pixels, which outlines and soft edges depend on.
                       const vec2 s = (q - c) / 16.0f;
                       return 16.0f * Union(Capsule(s, vec2(-0.55f, 0), vec2(-0.15f, -0.42f), 0.2f),
                                            Capsule(s, vec2(-0.15f, -0.42f), vec2(0.6f, 0.5f), 0.2f));
                   },
                   WHITE);
    }
    const vec2 bc = stop(7);
    auto boss = [bc](vec2 q) { return Circle(q, bc, 38.0f); };
    p.Fill(boss, INK, 5.0f);
    p.Fill(boss, Paint(Hex(0xFF7A8A), Hex(0xE0304A), 38.0f, -38.0f));
    auto skull = [bc](vec2 q) {
        const vec2 s = (q - bc) / 24.0f;
        float d = Union(Circle(s, vec2(0, 0.15f), 0.7f), Box(s, vec2(0, -0.5f), vec2(0.4f, 0.3f), 0.12f));
        // The eye sockets are cut out, so the red disk shows through them.
        d = Subtract(d, Circle(s, vec2(-0.27f, 0.08f), 0.2f));
        d = Subtract(d, Circle(s, vec2(0.27f, 0.08f), 0.2f));
        return 24.0f * d;
    };
    p.Fill(skull, WHITE);
}

// The skills' own art, by sprite name; a skill without any is pictured by its remote icon on its colour.
struct SkillArt {
    const char* sprite;
    void (*paint)(Painter&);
};

// Names must match the catalogue's sprite names exactly; a skill that finds no match here falls
// back to its remote icon. The lambdas capture nothing, which is what lets them be stored as plain
// function pointers.
const SkillArt SKILL_ART[] = {
    {"skill_black_hole", BlackHole},
    {"skill_ice_freeze", [](Painter& p) {
         SkillDisk(p, Hex(0x35C8FF));
         p.Fill(Snowflake, Shade(Hex(0x1C6FB8), 1.0f), 0.05f);
         p.Fill(Snowflake, WHITE);
     }},
    {"skill_lightning", [](Painter& p) {
         SkillDisk(p, Hex(0xFF9A1F));
         p.Fill(Bolt, Hex(0x8A3A00), 0.05f);
         p.Fill(Bolt, Paint(Hex(0xFFFBD0), Hex(0xFFE040), 0.7f, -0.7f));
     }},
    {"skill_gift_box", [](Painter& p) {
         SkillDisk(p, Hex(0xFF5C9E));
         p.Fill([](vec2 q) { return Union(Gift(q), Ribbon(q)); }, INK, 0.05f);
         p.Fill(Gift, Paint(Hex(0x7EE0FF), Hex(0x3DA5F5), 0.3f, -0.55f));
         p.Fill(Ribbon, Hex(0xFFE04A));
     }},
};

void AddSkills(std::vector<SpriteRecipe>& out) {
    // Entries before PLAIN_COUNT are skipped, so they get no sprite here.
    for (size_t i = ButtonCatalogue::PLAIN_COUNT; i < ButtonCatalogue::COUNT; ++i) {
        const ButtonEntry& entry = ButtonCatalogue::ENTRIES[i];
        const SkillArt* art = nullptr;
        for (const SkillArt& a : SKILL_ART)
            if (std::string(a.sprite) == entry.sprite) art = &a;
        if (art) {
            out.push_back({entry.sprite, 192, 192, vec4(0), art->paint});
            continue;
        }
        const RemoteIcons::Shape icon = RemoteIcons::ShapeOf(i);
        const vec4 color = Hex(entry.color);
        // The icon and colour are captured by value because the painter runs after this loop has
        // moved on.
        out.push_back({entry.sprite, 192, 192, vec4(0), [icon, color](Painter& p) {
                           SkillDisk(p, color);
                           // Shrinks the icon to 0.55 of its size; the distance is scaled by the
                           // same factor to stay true.
                           const Shape symbol = [icon](vec2 q) { return icon(q / 0.55f) * 0.55f; };
                           p.Fill(symbol, Shade(color, 0.5f), 0.05f);
                           p.Fill(symbol, WHITE);
                       }});
    }
}
} // namespace

void AddEmblems(std::vector<SpriteRecipe>& out) {
    out.push_back({"coin", 128, 128, vec4(0), Coin});
    out.push_back({"star", 128, 128, vec4(0), [](Painter& p) { StarSprite(p, true); }});
    out.push_back({"star_empty", 128, 128, vec4(0), [](Painter& p) { StarSprite(p, false); }});
    AddSkills(out);
    out.push_back({"hand_pointer", 160, 160, vec4(0), Pointer});
    out.push_back({"arrow_pointer", 128, 128, vec4(0), [](Painter& p) {
                       p.SetFrameCentered(1.05f);
                       Emblem(p, ArrowDown, Hex(0xFFCF2E), 0.08f);
                   }});
    out.push_back({"warning", 128, 128, vec4(0), [](Painter& p) {
                       p.SetFrameCentered(1.08f);
                       Emblem(p, Warning, Hex(0xFFCF2E), 0.07f);
                       p.Fill(Mark, INK);
                   }});
    out.push_back({"boss_icon", 128, 128, vec4(0), BossIcon});
    out.push_back({"confetti", 32, 48, vec4(0), [](Painter& p) {
                       // Pixel units with the origin at the sprite's centre: the 24 by 40 box
                       // leaves 4 pixels free on every side.
                       p.SetFrame(1.0f, vec2(16, 24));
                       p.Fill([](vec2 q) { return Box(q, vec2(0), vec2(12, 20), 5); }, WHITE);
                   }});
    // Starts at 1, since Progress uses reached - 1 as the index of the current stop.
    for (int r = 1; r <= 7; ++r)
        out.push_back({"level_progress_" + std::to_string(r), 640, 96, vec4(0), [r](Painter& p) { Progress(p, r); }});
}
