#pragma once
// The vertices of one frame's UI, in canvas units, ready for one draw call per canvas.
#include "platform/Math.h"

#include <cstdint>
#include <vector>

// Textured by the sprite atlas, or a glyph of the font's distance field.
enum class UiShade : uint8_t { Sprite = 0, Glyph = 1 };

struct UiVertex {
    float x, y, u, v;
    uint32_t color;   // RGBA8
    uint32_t outline; // RGBA8 outline colour of glyphs
    uint8_t shade;    // UiShade
    uint8_t edge;     // glyphs: distance-field value of the outline's outer edge
    uint8_t pad[2];
};

// A quad of one flat colour, fully opaque, over the whole screen (the loading screen): nothing drawn before
// it shows, so the picture can start with a clear of its colour and skip what lies under it.
struct UiCover {
    size_t firstIndex = 0; // of the quad's six in Indices()
    uint32_t color = 0;    // RGBA8
};

class UiMesh {
public:
    UiMesh();
    void Clear();
    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    int QuadCount() const { return static_cast<int>(_indices.size() / 6); }

    // A quad from its lower-left corner p0 to upper-right p1 with matching texture corners.
    void Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, uint32_t color, UiShade shade = UiShade::Sprite,
              uint32_t outline = 0, uint8_t edge = 0);
    // A fan around the first point; textures are interpolated by the caller.
    void Fan(const Vec2* points, const Vec2* uvs, int count, uint32_t color);

    // Quads that follow, from min to max in their own units, covering the area and textured by the
    // atlas's white texel at whiteUv, count as a cover; StopWatchingForCover ends that.
    void WatchForCover(Vec2 min, Vec2 max, Vec2 whiteUv);
    void StopWatchingForCover() { _watching = false; }
    // The last cover added since Clear, if any.
    const UiCover* Cover() const { return _covered ? &_cover : nullptr; }

    // Multiplies the positions of the vertices from first on (canvas units to pixels).
    void Scale(size_t first, float factor);

    static uint32_t Pack(const Color& c);
    static Color Unpack(uint32_t rgba);

private:
    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;
    bool _watching = false;
    Vec2 _watchMin{0.0f}, _watchMax{0.0f}, _whiteUv{0.0f};
    bool _covered = false;
    UiCover _cover;
};
