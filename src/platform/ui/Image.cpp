/*
 * Turns an image's sprite, color and fill into triangles for a UiMesh. AppendMesh chooses one of
 * three ways: a fan for a partial radial fill, nine pieces for a sliced sprite, or a single quad.
 * A straight fill merely narrows the clip box, so the last two share it. The setters only store
 * state or adjust the rectangle, and take effect at the next AppendMesh.
 */
#include "platform/Image.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace {
// Sprite texture corners for a canvas (y up) quad: lower-left and upper-right.
struct UvBox {
    Vec2 lowerLeft;
    Vec2 upperRight;
};

UvBox SpriteUv(const Sprite* s) {
    // Without a sprite both corners sit on the atlas's white spot, so the quad shows its plain
    // color.
    if (!s) {
        const Vec2 w = SpriteAtlas::Default().WhiteUv();
        return {w, w};
    }
    // The atlas counts v downwards and the canvas y upwards, so the lower corner takes the larger
    // v.
    return {{s->uvMin.x, s->uvMax.y}, {s->uvMax.x, s->uvMin.y}};
}

// Appends a quad clipped to [clipMin, clipMax], its texture cut to match.
void ClippedQuad(UiMesh& mesh, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Vec2 clipMin, Vec2 clipMax,
                 uint32_t color) {
    const Vec2 q0 = glm::max(p0, clipMin);
    const Vec2 q1 = glm::min(p1, clipMax);
    if (q1.x <= q0.x || q1.y <= q0.y) return;
    const Vec2 span = p1 - p0;
    auto uvAt = [&](Vec2 q) {
        // A quad from 0 to 100 with u from 0.2 to 0.6, cut at 50, gets t = 0.5 and u = 0.4, so the
        // picture is cut and not squeezed.
        Vec2 t((span.x != 0 ? (q.x - p0.x) / span.x : 0), (span.y != 0 ? (q.y - p0.y) / span.y : 0));
        return uv0 + (uv1 - uv0) * t;
    };
    mesh.Quad(q0, q1, uvAt(q0), uvAt(q1), color);
}

// The nine pieces of a sliced sprite over rect, each clipped.
void SlicedQuads(UiMesh& mesh, const Sprite& s, const UiRect& rect, Vec2 scale, Vec2 clipMin, Vec2 clipMax,
                 uint32_t color) {
    const UvBox uv = SpriteUv(&s);
    // Borders are held as left, bottom, right, top in sprite pixels and follow the placement's
    // scale.
    float left = s.border.x * scale.x, bottom = s.border.y * scale.y;
    float right = s.border.z * scale.x, top = s.border.w * scale.y;
    // A rectangle smaller than its corners shrinks the corners with it.
    if (left + right > rect.size.x && left + right > 0) {
        // Corners of 30 and 10 in a width of 20 become 15 and 5: they meet without crossing and
        // keep their proportion.
        const float k = rect.size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.size.y && bottom + top > 0) {
        const float k = rect.size.y / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // The y part is negative, since v falls as y rises; the same additions below therefore work on
    // both axes.
    const Vec2 uvPerPixel = (uv.upperRight - uv.lowerLeft) / s.size;
    const float xs[4] = {rect.min.x, rect.min.x + left, rect.Max().x - right, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + bottom, rect.Max().y - top, rect.Max().y};
    // Texture cuts use the unscaled borders, as they measure the picture and not the rectangle.
    const float us[4] = {uv.lowerLeft.x, uv.lowerLeft.x + s.border.x * uvPerPixel.x,
                         uv.upperRight.x - s.border.z * uvPerPixel.x, uv.upperRight.x};
    const float vs[4] = {uv.lowerLeft.y, uv.lowerLeft.y + s.border.y * uvPerPixel.y,
                         uv.upperRight.y - s.border.w * uvPerPixel.y, uv.upperRight.y};
    // Pieces of no width or height, as from a zero border, are dropped by ClippedQuad.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            ClippedQuad(mesh, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                        clipMin, clipMax, color);
}

UiRect FitAspect(const UiRect& rect, const Sprite& s) {
    const float aspect = s.size.x / s.size.y;
    Vec2 size = rect.size;
    // The longer side is cut: a square sprite in 200 by 100 becomes 100 by 100, centered.
    if (size.x / std::max(size.y, 1e-6f) > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    return {rect.Center() - size * 0.5f, size};
}

// Draws a pie from the top middle, clockwise unless told otherwise. Point 0 is the hub; the others
// follow the rectangle's edge.
void RadialFan(UiMesh& mesh, const UiRect& rect, const UvBox& uv, float amount, bool counterClockwise,
               uint32_t color) {
    const Vec2 c = rect.Center();
    const Vec2 half = rect.size * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    const float end = amount * 2.0f * MathUtil::PI;
    auto edgePoint = [&](float a) {
        // The angle starts at straight up, hence sine for x. The ray stops at whichever side it
        // meets first, and the large number stands in for a side it runs along.
        const Vec2 d(std::sin(a), std::cos(a));
        const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                                 std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
        return d * t;
    };
    // Corner angles, in rising order. A 200 by 100 rectangle has them at about 63, 117, 243 and
    // 297 degrees.
    const float corner = std::atan2(half.x, half.y);
    const float corners[4] = {corner, MathUtil::PI - corner, MathUtil::PI + corner, 2 * MathUtil::PI - corner};
    // At most the hub, the start, four corners and the end.
    Vec2 points[7];
    int n = 0;
    points[n++] = Vec2(0.0f);
    points[n++] = edgePoint(0.0f);
    // Only corners already passed are added: a half-filled square ends at 180 degrees, takes those
    // at 45 and 135, and has five points.
    for (float a : corners)
        if (a < end) points[n++] = edgePoint(a);
    points[n++] = edgePoint(end);
    Vec2 uvs[7];
    for (int i = 0; i < n; ++i) {
        // Mirrored about the hub before it moves to the center. The texture point is taken
        // afterwards, so the picture itself is not mirrored.
        if (counterClockwise) points[i].x = -points[i].x;
        points[i] += c;
        const Vec2 t = (points[i] - rect.min) / rect.size;
        uvs[i] = uv.lowerLeft + (uv.upperRight - uv.lowerLeft) * t;
    }
    if (counterClockwise) {
        // Mirroring turns the winding round; reversing the rim, but not the hub, restores it.
        std::reverse(points + 1, points + n);
        std::reverse(uvs + 1, uvs + n);
    }
    mesh.Fan(points, uvs, n, color);
}
} // namespace

void Image::SetSprite(const Sprite* sprite) {
    _sprite = sprite;
    // Only a Simple image switches to slicing; a Filled one keeps its fill.
    if (sprite && sprite->Sliced() && _type == Type::Simple) _type = Type::Sliced;
}

void Image::SetSprite(std::string_view name) { SetSprite(SpriteAtlas::Default().Get(name)); }

// clamp lets NaN through, so it is turned into an empty fill first.
void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetFilled(FillMethod method, float amount) {
    _type = Type::Filled;
    _fillMethod = method;
    SetFillAmount(amount);
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    if (RectTransform* rect = Rect()) {
        // The size delta is added to the span between the anchors, so they must coincide for it to
        // be the whole size.
        rect->SetAnchorMax(rect->AnchorMin());
        rect->SetSizeDelta(_sprite->size);
    }
}

void Image::AppendMesh(UiMesh& mesh, const UiPlacement& placement) const {
    const Color c = DrawColor();
    if (c.a <= 0.0f) return;
    const uint32_t color = UiMesh::Pack(c);
    UiRect rect = placement.CanvasRect();
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    // A filled image with borders is still sliced; only Simple stretches the whole sprite.
    const bool sliced = _sprite && _sprite->Sliced() && _type != Type::Simple;
    if (_sprite && _preserveAspect && !sliced) rect = FitAspect(rect, *_sprite);

    Vec2 clipMin = rect.min, clipMax = rect.Max();
    if (_type == Type::Filled) {
        if (_fillAmount <= 0.0f) return;
        if (_fillMethod == FillMethod::Radial360) {
            // A full circle covers the whole rectangle, so it falls through to the ordinary
            // drawing below.
            if (_fillAmount < 1.0f) {
                RadialFan(mesh, rect, SpriteUv(_sprite), _fillAmount, _fillReversed, color);
                return;
            }
        } else {
            const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
            // For a rectangle from 10 to 210 filled to 0.25 the length is 50: the clip ends at 60,
            // or when reversed starts at 160.
            const float length = rect.size[axis] * _fillAmount;
            if (_fillReversed) clipMin[axis] = rect.Max()[axis] - length;
            else clipMax[axis] = rect.min[axis] + length;
        }
    }
    if (sliced) {
        SlicedQuads(mesh, *_sprite, rect, placement.scale, clipMin, clipMax, color);
        return;
    }
    const UvBox uv = SpriteUv(_sprite);
    ClippedQuad(mesh, rect.min, rect.Max(), uv.lowerLeft, uv.upperRight, clipMin, clipMax, color);
}
