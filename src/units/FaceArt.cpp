/*
 * Turns a style name into a face texture: Draw finds the name in STYLES, runs that row's function
 * on a new canvas and hands the pixels to a texture. The functions paint back to front in pixels
 * of a 256 by 256 square where y grows downwards, so a later shape covers an earlier one and the
 * order of calls is part of the picture. Styles and Knows read the same table, so a new expression
 * needs only a function and a row.
 */
#include "units/FaceArt.h"

#include "units/FaceCanvas.h"

#include <algorithm>
#include <cmath>

namespace {
const Color INK = MathUtil::Hex(0x2B1B3D);
const Color WHITE = MathUtil::Hex(0xFFFFFF);
const Color TONGUE = MathUtil::Hex(0xFF6F91);
// Alpha 0.75 leaves the cheeks translucent, even on an empty canvas.
const Color BLUSH = MathUtil::Hex(0xFF8FB1, 0.75f);
const Color VEIN = MathUtil::Hex(0xFF2D2D);
constexpr float OUTLINE = 7.0f;

// The eyes sit 44 pixels either side of column 128, so a mirrored part uses 256 minus x, as with
// the brow ends at 38 and 218.
const Vec2 LEFT_EYE(84, 104);
const Vec2 RIGHT_EYE(172, 104);

// The larger ink ellipse goes first and the white one over it leaves a ring of OUTLINE pixels. The
// highlight scales with the pupil: for 14 it has a radius of about 4.5 and sits up and to the
// left.
void OutlinedEye(FaceCanvas& c, Vec2 at, Vec2 radii, Vec2 look, float pupil) {
    c.Ellipse(at, radii + OUTLINE, INK);
    c.Ellipse(at, radii, WHITE);
    c.Disc(at + look, pupil, INK);
    c.Disc(at + look + Vec2(-pupil * 0.35f, -pupil * 0.4f), pupil * 0.32f, WHITE);
}

// Only mouth.x is used; the base line is top. The teeth fill the full width edge to edge: a half
// width of 52 with 4 teeth makes each 26 wide. Tips point down when fromTop is set, otherwise up.
void Teeth(FaceCanvas& c, Vec2 mouth, float halfWidth, float top, int count, float height, bool fromTop) {
    float step = halfWidth * 2.0f / count;
    for (int i = 0; i < count; ++i) {
        float x0 = mouth.x - halfWidth + step * i;
        float y = top;
        if (fromTop)
            c.Triangle(Vec2(x0, y), Vec2(x0 + step, y), Vec2(x0 + step * 0.5f, y + height), WHITE);
        else
            c.Triangle(Vec2(x0, y), Vec2(x0 + step, y), Vec2(x0 + step * 0.5f, y - height), WHITE);
    }
}

void Hostile(FaceCanvas& c) {
    OutlinedEye(c, LEFT_EYE, Vec2(30, 32), Vec2(10, 8), 14);
    OutlinedEye(c, RIGHT_EYE, Vec2(30, 32), Vec2(-10, 8), 14);
    c.Stroke({Vec2(38, 56), Vec2(112, 84)}, 20, INK);
    c.Stroke({Vec2(218, 56), Vec2(144, 84)}, 20, INK);
    Vec2 mouth(128, 168);
    c.HalfEllipse(mouth, Vec2(64, 52), true, INK);
    Teeth(c, mouth, 52, mouth.y + 2, 4, 22, true);
    Teeth(c, mouth, 34, mouth.y + 46, 3, 16, false);
}

void Ally(FaceCanvas& c) {
    c.Arc(LEFT_EYE + Vec2(0, 12), 26, 20, 160, 14, INK);
    c.Arc(RIGHT_EYE + Vec2(0, 12), 26, 20, 160, 14, INK);
    c.Ellipse(Vec2(44, 150), Vec2(22, 14), BLUSH);
    c.Ellipse(Vec2(212, 150), Vec2(22, 14), BLUSH);
    Vec2 mouth(128, 150);
    c.HalfEllipse(mouth, Vec2(58, 56), true, INK);
    c.HalfEllipse(mouth + Vec2(0, 4), Vec2(46, 10), true, WHITE);
    c.Ellipse(mouth + Vec2(0, 40), Vec2(28, 14), TONGUE);
}

void Angry(FaceCanvas& c) {
    // Narrowed eyes: the lid's lower half only, under brows that crush down on them.
    c.HalfEllipse(LEFT_EYE + Vec2(0, 6), Vec2(34, 28) + OUTLINE, true, INK);
    // Ink and white are cut at the same height, so the outline follows only the curve and the flat
    // top has none.
    c.HalfEllipse(LEFT_EYE + Vec2(0, 6), Vec2(34, 28), true, WHITE);
    c.HalfEllipse(RIGHT_EYE + Vec2(0, 6), Vec2(34, 28) + OUTLINE, true, INK);
    c.HalfEllipse(RIGHT_EYE + Vec2(0, 6), Vec2(34, 28), true, WHITE);
    c.Disc(LEFT_EYE + Vec2(8, 18), 11, VEIN);
    c.Disc(RIGHT_EYE + Vec2(-8, 18), 11, VEIN);
    c.Stroke({Vec2(34, 64), Vec2(118, 104)}, 26, INK);
    c.Stroke({Vec2(222, 64), Vec2(138, 104)}, 26, INK);
    Vec2 mouth(128, 186);
    c.Ellipse(mouth, Vec2(66, 30) + OUTLINE, INK);
    c.Ellipse(mouth, Vec2(66, 30), WHITE);
    c.Stroke({mouth + Vec2(-66, 0), mouth + Vec2(66, 0)}, 6, INK);
    for (int i = -2; i <= 2; ++i)
        c.Stroke({mouth + Vec2(i * 24.0f, -28), mouth + Vec2(i * 24.0f, 28)}, 5, INK);
    // The cartoon anger vein on the brow.
    Vec2 v(214, 30);
    // Each quarter arc bulges towards v from its own diagonal, which leaves a cross-shaped gap
    // between the four.
    c.Arc(v + Vec2(-14, -14), 12, 270, 360, 7, VEIN);
    c.Arc(v + Vec2(14, -14), 12, 180, 270, 7, VEIN);
    c.Arc(v + Vec2(-14, 14), 12, 0, 90, 7, VEIN);
    c.Arc(v + Vec2(14, 14), 12, 90, 180, 7, VEIN);
}

// Angle and radius grow together from the centre. With radius 34 and 2.6 turns the arms lie about
// 13 pixels apart, so a 9 pixel stroke still leaves white between them.
std::vector<Vec2> Spiral(Vec2 centre, float radius, float turns) {
    std::vector<Vec2> points;
    const int steps = 72;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        float a = t * turns * 2.0f * MathUtil::PI;
        points.push_back(centre + Vec2(std::cos(a), std::sin(a)) * (radius * t));
    }
    return points;
}

void Stun(FaceCanvas& c) {
    c.Disc(LEFT_EYE, 38, WHITE);
    c.Disc(RIGHT_EYE, 38, WHITE);
    c.Stroke(Spiral(LEFT_EYE, 34, 2.6f), 9, INK);
    c.Stroke(Spiral(RIGHT_EYE, 34, 2.6f), 9, INK);
    std::vector<Vec2> wave;
    // The phase ends at 18.8, just under six pi, so the mouth makes three waves and finishes near
    // the height where it began.
    for (int i = 0; i <= 40; ++i) {
        float x = 70 + i * 116.0f / 40;
        wave.push_back(Vec2(x, 186 + std::sin(i * 0.47f) * 12.0f));
    }
    c.Stroke(wave, 12, INK);
}

void Neutral(FaceCanvas& c) {
    c.Disc(LEFT_EYE + Vec2(6, 6), 20, INK);
    c.Disc(RIGHT_EYE + Vec2(-6, 6), 20, INK);
    c.Disc(LEFT_EYE + Vec2(0, -1), 7, WHITE);
    // Shifted 12 left, not mirrored, so that both highlights sit on the upper left of their
    // pupils.
    c.Disc(RIGHT_EYE + Vec2(-12, -1), 7, WHITE);
    c.Arc(Vec2(128, 140), 36, 235, 305, 12, INK);
}

void Sleep(FaceCanvas& c) {
    // Angles through 270 sag downwards, giving closed lids; the happy eyes of Ally run through 90
    // and arch up.
    c.Arc(LEFT_EYE + Vec2(0, -4), 26, 200, 340, 13, INK);
    c.Arc(RIGHT_EYE + Vec2(0, -4), 26, 200, 340, 13, INK);
    c.Ellipse(Vec2(44, 146), Vec2(20, 12), BLUSH);
    c.Ellipse(Vec2(212, 146), Vec2(20, 12), BLUSH);
    c.Ellipse(Vec2(128, 178), Vec2(20, 24) + 6.0f, INK);
    c.Ellipse(Vec2(128, 182), Vec2(14, 16), TONGUE);
}

struct Style {
    const char* name;
    void (*draw)(FaceCanvas&);
};

const Style STYLES[] = {{"hostile", Hostile}, {"ally", Ally},       {"angry", Angry},
                        {"stun", Stun},       {"neutral", Neutral}, {"sleep", Sleep}};
} // namespace

const std::vector<std::string>& FaceArt::Styles() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Style& s : STYLES)
            out.emplace_back(s.name);
        return out;
    }();
    return names;
}

bool FaceArt::Knows(const std::string& style) {
    const auto& names = Styles();
    return std::find(names.begin(), names.end(), style) != names.end();
}

// The match is exact, including case, and each successful call draws a new texture.
std::shared_ptr<Texture> FaceArt::Draw(const std::string& style) {
    for (const Style& s : STYLES) {
        if (style != s.name) continue;
        FaceCanvas canvas(SIZE);
        s.draw(canvas);
        auto texture = Texture::FromPixels(SIZE, SIZE, canvas.Pixels());
        if (texture) texture->repeat = false;
        return texture;
    }
    return nullptr;
}
