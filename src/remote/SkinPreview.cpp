#include "remote/SkinPreview.h"

#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/Texture.h"
#include "remote/RemoteBuilder.h"
#include "remote/RemoteSkins.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Each preview pixel is the mean of SUPER x SUPER samples: smooth edges at the painted size.
constexpr int SUPER = 3;
// How the remote is turned for its picture: its face towards the viewer, the tip up and leaning back a
// little so the buttons' thickness shows, and a slight turn so the body reads as a solid.
constexpr float LEAN_DEGREES = 28.0f;
constexpr float TURN_DEGREES = -14.0f;
constexpr float MARGIN = 0.06f; // of the picture's height, around the remote
const Vec3 LIGHT_DIR = glm::normalize(Vec3(-0.45f, 0.65f, -0.6f)); // towards the light, view space
const Color SKY{0.78f, 0.9f, 1.0f, 1.0f};
constexpr float AMBIENT = 0.5f;
// The drop shadow under the remote: offset in output pixels and colour (the game's ink).
const Vec2 SHADOW_OFFSET{5.0f, 9.0f};
const Color SHADOW{0.18f, 0.14f, 0.34f, 0.28f};

struct Sample {
    Color color{0.0f}; // premultiplied
    float depth = std::numeric_limits<float>::infinity();
};

Color SampleTexture(const Texture& texture, Vec2 uv) {
    const int w = texture.Width();
    const int h = texture.Height();
    const float u = uv.x - std::floor(uv.x);
    const float v = uv.y - std::floor(uv.y);
    // The renderer uploads the rows as they are stored, so v = 0 samples the first (top) row.
    const float fx = u * w - 0.5f;
    const float fy = v * h - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    const std::vector<uint8_t>& p = texture.Pixels();
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        const uint8_t* q = &p[(static_cast<size_t>(y) * w + x) * 4];
        return Color(q[0], q[1], q[2], q[3]) / 255.0f;
    };
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), tx),
                    glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
}

// Lit colour of a surface point: the same ingredients as the game's lit shader (colour times texture,
// soft light with an ambient floor, the sky-coloured rim, emission).
Color Shade(const Material& m, const Color& texel, const Vec3& normal) {
    Color base = m.color * texel;
    if (m.unlit) return base;
    const float diffuse = std::max(glm::dot(normal, LIGHT_DIR), 0.0f);
    const float light = AMBIENT + (1.0f - AMBIENT) * diffuse;
    const float facing = std::clamp(-normal.z, 0.0f, 1.0f); // the viewer looks along +z
    const float rim = m.rim * std::pow(1.0f - facing, 3.0f);
    Color c = base * light + SKY * rim + m.emission;
    c.a = base.a;
    return c;
}

class Rasteriser {
public:
    Rasteriser(int width, int height)
        : _w(width), _h(height), _samples(static_cast<size_t>(width) * height) {}

    // Orthographic: view x right, y up, z away from the viewer; scale and offset map view units to pixels.
    void SetFrame(float pixelsPerUnit, Vec2 centre) {
        _ppu = pixelsPerUnit;
        _centre = centre;
    }

    void Draw(const Mesh& mesh, const Mat4& toView, const Material& material, bool blend) {
        const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(toView)));
        const std::vector<Vertex>& vs = mesh.Vertices();
        const std::vector<uint32_t>& is = mesh.Indices();
        const Texture* texture = material.mainTexture.get();
        for (size_t t = 0; t + 2 < is.size(); t += 3) {
            Corner c[3];
            for (int k = 0; k < 3; ++k) {
                const Vertex& v = vs[is[t + k]];
                const Vec3 p = Vec3(toView * Vec4(v.position, 1.0f));
                c[k].screen =
                    Vec2((p.x - _centre.x) * _ppu + _w * 0.5f, _h * 0.5f - (p.y - _centre.y) * _ppu);
                c[k].depth = p.z;
                c[k].normal = glm::normalize(normalMatrix * v.normal);
                c[k].uv = v.uv;
            }
            Triangle(c, material, texture, blend);
        }
    }

    // Straight-alpha RGBA8 of size width / SUPER by height / SUPER, over the drawing's own shadow.
    std::vector<uint8_t> Resolve(Vec2 shadowOffset, const Color& shadow) const {
        const int ox = static_cast<int>(shadowOffset.x), oy = static_cast<int>(shadowOffset.y);
        auto coverage = [&](int x, int y) {
            x -= ox;
            y -= oy;
            if (x < 0 || y < 0 || x >= _w || y >= _h) return 0.0f;
            return _samples[static_cast<size_t>(y) * _w + x].color.a;
        };
        const int ow = _w / SUPER;
        const int oh = _h / SUPER;
        std::vector<uint8_t> out(static_cast<size_t>(ow) * oh * 4);
        for (int y = 0; y < oh; ++y)
            for (int x = 0; x < ow; ++x) {
                Color sum(0.0f);
                for (int sy = 0; sy < SUPER; ++sy)
                    for (int sx = 0; sx < SUPER; ++sx) {
                        const int px = x * SUPER + sx, py = y * SUPER + sy;
                        const Color front = _samples[static_cast<size_t>(py) * _w + px].color;
                        const float under = coverage(px, py) * shadow.a;
                        sum += front + Color(Vec3(shadow) * under, under) * (1.0f - front.a);
                    }
                sum /= static_cast<float>(SUPER * SUPER);
                const Color straight = sum.a > 0.0f ? Color(Vec3(sum) / sum.a, sum.a) : Color(0.0f);
                uint8_t* q = &out[(static_cast<size_t>(y) * ow + x) * 4];
                for (int i = 0; i < 4; ++i)
                    q[i] = static_cast<uint8_t>(std::lround(std::clamp(straight[i], 0.0f, 1.0f) * 255.0f));
            }
        return out;
    }

private:
    using Mat3 = glm::mat3;
    struct Corner {
        Vec2 screen;
        float depth;
        Vec3 normal;
        Vec2 uv;
    };

    void Triangle(const Corner (&c)[3], const Material& m, const Texture* texture, bool blend) {
        const Vec2 a = c[0].screen, b = c[1].screen, d = c[2].screen;
        const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
        if (std::abs(area) < 1e-8f) return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, d.x}))));
        const int x1 = std::min(_w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, d.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, d.y}))));
        const int y1 = std::min(_h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, d.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p(x + 0.5f, y + 0.5f);
                const float w0 = ((b.x - p.x) * (d.y - p.y) - (b.y - p.y) * (d.x - p.x)) / area;
                const float w1 = ((d.x - p.x) * (a.y - p.y) - (d.y - p.y) * (a.x - p.x)) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                const float depth = w0 * c[0].depth + w1 * c[1].depth + w2 * c[2].depth;
                Sample& s = _samples[static_cast<size_t>(y) * _w + x];
                if (depth >= s.depth) continue;
                Vec3 n = glm::normalize(w0 * c[0].normal + w1 * c[1].normal + w2 * c[2].normal);
                // Two-sided: a face turned away from the viewer is lit as seen from the front.
                if (n.z > 0.0f) n = -n;
                const Vec2 uv = w0 * c[0].uv + w1 * c[1].uv + w2 * c[2].uv;
                const Color texel = texture ? SampleTexture(*texture, uv) : Color(1.0f);
                const Color lit = Shade(m, texel, n);
                if (blend) {
                    const float alpha = std::clamp(lit.a, 0.0f, 1.0f);
                    if (alpha <= 0.0f) continue;
                    s.color = Color(Vec3(lit) * alpha, alpha) + s.color * (1.0f - alpha);
                } else {
                    s.color = Color(Vec3(lit), 1.0f);
                    s.depth = depth;
                }
            }
    }

    int _w;
    int _h;
    float _ppu = 1.0f;
    Vec2 _centre{0.0f};
    std::vector<Sample> _samples;
};

bool TakesSkin(const Material& material) {
    // The shell and the button caps carry the skin, as the remote controller dresses them.
    return material.name == "RemoteShell" || material.name.rfind("Cap", 0) == 0;
}
} // namespace

std::vector<uint8_t> SkinPreview::Render(Scene& scene, const std::string& textureName, int width,
                                         int height) {
    GameObject* eye = scene.CreateObject("Skin Preview Eye");
    RemoteBuilder::Build(*eye);
    GameObject* remote = eye->FindChild("Remote");
    GameObject* model = remote ? remote->FindChild("Model") : nullptr;
    std::vector<uint8_t> pixels;
    if (!model) {
        scene.Destroy(eye);
        return std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0);
    }
    const std::shared_ptr<Texture> skin = RemoteSkins::TextureFor(textureName);

    // View space: the model's own frame turned so that its face (+y) looks at the viewer and its tip
    // (+z) points up the picture.
    const Mat4 faceOn = glm::mat4_cast(glm::angleAxis(TURN_DEGREES * MathUtil::DEG2RAD, Vec3(0, 1, 0)) *
                                       glm::angleAxis(LEAN_DEGREES * MathUtil::DEG2RAD, Vec3(1, 0, 0)) *
                                       glm::angleAxis(-90.0f * MathUtil::DEG2RAD, Vec3(1, 0, 0)));
    const Mat4 toModel = glm::inverse(model->LocalToWorld());

    std::vector<MeshRenderer*> renderers;
    model->GetComponentsInChildren<MeshRenderer>(renderers);
    struct Item {
        MeshRenderer* renderer;
        Mat4 toView;
    };
    std::vector<Item> items;
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (MeshRenderer* r : renderers) {
        if (!r->GetMesh() || !r->SharedMaterial()) continue;
        const Mat4 toView = faceOn * toModel * r->Object().LocalToWorld();
        items.push_back({r, toView});
        for (const Vertex& v : r->GetMesh()->Vertices()) {
            const Vec3 p = Vec3(toView * Vec4(v.position, 1.0f));
            lo = glm::min(lo, Vec2(p));
            hi = glm::max(hi, Vec2(p));
        }
    }

    Rasteriser raster(width * SUPER, height * SUPER);
    const Vec2 extent = glm::max(hi - lo, Vec2(1e-4f));
    const float usable = 1.0f - 2.0f * MARGIN;
    const float ppu = std::min(width * usable / extent.x, height * usable / extent.y) * SUPER;
    raster.SetFrame(ppu, (lo + hi) * 0.5f);
    // Solid surfaces first, then the see-through icons over them, as the game draws them.
    for (int pass = 0; pass < 2; ++pass)
        for (const Item& item : items) {
            Material material = *item.renderer->SharedMaterial();
            if (material.transparent != (pass == 1)) continue;
            if (TakesSkin(material) && skin) material.mainTexture = skin;
            raster.Draw(*item.renderer->GetMesh(), item.toView, material, material.transparent);
        }
    pixels = raster.Resolve(SHADOW_OFFSET * static_cast<float>(SUPER), SHADOW);
    scene.Destroy(eye);
    return pixels;
}
