/*
 * Collects quads and fans into one vertex list and one index list, in the order they are added.
 * While an area is watched, Quad also notes the last opaque white-texel quad that fills it, so
 * that drawing can start there. Scale changes positions only, so indices and a noted cover stay
 * valid.
 */
#include "platform/ui/UiMesh.h"

#include <algorithm>

namespace {
constexpr size_t RESERVED_QUADS = 4096;

// Rounds to nearest after clamping: 0.5 gives 127.5 + 0.5 = 128, and anything above 1 gives 255.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

UiMesh::UiMesh() {
    _vertices.reserve(RESERVED_QUADS * 4);
    _indices.reserve(RESERVED_QUADS * 6);
}

void UiMesh::Clear() {
    _vertices.clear();
    _indices.clear();
    _watching = false;
    _covered = false;
}

void UiMesh::WatchForCover(Vec2 min, Vec2 max, Vec2 whiteUv) {
    _watching = true;
    _watchMin = min;
    _watchMax = max;
    _whiteUv = whiteUv;
}

// Red takes the lowest byte, so opaque red is 0xFF0000FF; on a little-endian machine the bytes lie
// in memory as r, g, b, a, as the vertex attribute reads them.
uint32_t UiMesh::Pack(const Color& c) {
    return uint32_t(Channel(c.r)) | uint32_t(Channel(c.g)) << 8 | uint32_t(Channel(c.b)) << 16 |
           uint32_t(Channel(c.a)) << 24;
}

Color UiMesh::Unpack(uint32_t rgba) {
    auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
    return Color(channel(0), channel(8), channel(16), channel(24));
}

void UiMesh::Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, uint32_t color, UiShade shade, uint32_t outline,
                  uint8_t edge) {
    // A hair of slack for the canvas's rounding; a colour whose alpha packs to 255 draws fully opaque.
    constexpr float SLACK = 0.01f;
    if (_watching && shade == UiShade::Sprite && (color >> 24) == 0xFFu && uv0 == _whiteUv &&
        uv1 == _whiteUv && p0.x <= _watchMin.x + SLACK && p0.y <= _watchMin.y + SLACK &&
        p1.x >= _watchMax.x - SLACK && p1.y >= _watchMax.y - SLACK) {
        _covered = true;
        // Taken before the six indices are pushed, so it points at this quad's first one; a later
        // cover replaces an earlier one.
        _cover = {_indices.size(), color};
    }
    const auto base = static_cast<uint32_t>(_vertices.size());
    const auto s = static_cast<uint8_t>(shade);
    _vertices.push_back({p0.x, p0.y, uv0.x, uv0.y, color, outline, s, edge, {0, 0}});
    _vertices.push_back({p1.x, p0.y, uv1.x, uv0.y, color, outline, s, edge, {0, 0}});
    _vertices.push_back({p1.x, p1.y, uv1.x, uv1.y, color, outline, s, edge, {0, 0}});
    _vertices.push_back({p0.x, p1.y, uv0.x, uv1.y, color, outline, s, edge, {0, 0}});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + i);
}

void UiMesh::Fan(const Vec2* points, const Vec2* uvs, int count, uint32_t color) {
    if (count < 3) return;
    const auto base = static_cast<uint32_t>(_vertices.size());
    for (int i = 0; i < count; ++i)
        _vertices.push_back({points[i].x, points[i].y, uvs[i].x, uvs[i].y, color, 0, 0, 0, {0, 0}});
    // n points give n - 2 triangles: five give 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < count; ++i) {
        _indices.push_back(base);
        _indices.push_back(base + i);
        _indices.push_back(base + i + 1);
    }
}

void UiMesh::Scale(size_t first, float factor) {
    for (size_t i = first; i < _vertices.size(); ++i) {
        _vertices[i].x *= factor;
        _vertices[i].y *= factor;
    }
}
