/*
 * Builds the visible and solid form of a level out of a few unit meshes. Build makes one object
 * per scenery piece, places and turns it, and passes it to the function for its kind, which adds
 * scaled child parts through Part and one box collider through Solid. Meshes and materials are
 * shared across pieces and levels through function statics. Floors, walls and fences are centred
 * on their position, whereas props stand on it, so the same height in a file means different
 * things for the two groups.
 */
#include "level/LevelScenery.h"

#include "level/Background.h"
#include "level/LevelData.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/Sky.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {
const Color TRUNK = MathUtil::Hex(0xB5835A);
constexpr float FENCE_POST_GAP = 0.9f;
constexpr float FLOOR_TILE = 2.0f;

// Unit-sized shapes shared by every piece, so repeated pieces of one colour draw in one call.
struct Shapes {
    std::shared_ptr<Mesh> box = Mesh::Box(Vec3(1.0f));
    std::shared_ptr<Mesh> rounded = Mesh::RoundedBox(Vec3(1.0f), 0.12f, 3);
    std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 16, 10);
    std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, 12);
    std::shared_ptr<Mesh> cone = Mesh::Cone(0.5f, 1.0f, 12);
    std::shared_ptr<Mesh> torus = Mesh::Torus(0.5f, 0.18f, 20, 10);
    // Made with a height of 2 where the cylinder and cone have 1; Prop halves its y scale to make
    // up for it.
    std::shared_ptr<Mesh> capsule = Mesh::Capsule(0.5f, 2.0f, 12);
};

// Built on the first call and kept for the rest of the run, so later levels reuse the same meshes.
Shapes& Meshes() {
    static Shapes shapes;
    return shapes;
}

// Gives one material per colour, rounded to 8 bits a channel, so nearly equal colours share one.
// (1.0, 0.5, 0.0) becomes 255, 128, 0 and the key 0xff8000. Alpha is not part of the key, and the
// material is created opaque. As it is shared, changing a returned material changes the other
// parts of that colour.
std::shared_ptr<Material> MaterialFor(const Color& color) {
    static std::map<unsigned, std::shared_ptr<Material>> cache;
    auto channel = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    unsigned key = channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
    // For a new key operator[] adds an empty pointer, and the reference lets the next line fill it
    // in place.
    auto& material = cache[key];
    if (!material) material = Material::Create(Color(Vec3(color), 1.0f), "Scenery");
    return material;
}

// A factor below 1 darkens and one above 1 lightens; channels stop at 1, so white cannot get
// lighter.
Color Shade(const Color& c, float factor) {
    return Color(std::min(c.r * factor, 1.0f), std::min(c.g * factor, 1.0f), std::min(c.b * factor, 1.0f),
                 1.0f);
}

// A visual part of a piece: a unit mesh placed and sized inside the piece.
void Part(GameObject& piece, const std::shared_ptr<Mesh>& mesh, const Color& color, const Vec3& at,
          const Vec3& size) {
    // As a child of the piece, the part follows its position and yaw. The size goes on the part
    // and not on the piece, whose own scale would stretch the other parts too.
    GameObject* part = piece.GetScene().CreateObject("Part", &piece);
    part->SetLocalPosition(at);
    part->SetLocalScale(size);
    part->AddComponent<MeshRenderer>(mesh, MaterialFor(color));
}

void Solid(GameObject& piece, const Vec3& at, const Vec3& size) {
    // The collider sits on the piece itself, which is not scaled here, so size is used in the
    // piece's own units.
    auto* collider = piece.AddComponent<BoxCollider>(size);
    collider->SetCenter(at);
}

// Adds the slab, then the dark tiles, and for the shape "runner" a strip along z. The largest
// floor, 200 by 200, has 100 by 100 tiles and so 5000 dark parts.
void Floor(GameObject& o, const SceneryPiece& p) {
    Shapes& m = Meshes();
    Part(o, m.box, p.color, Vec3(0.0f), p.size);
    // Every other tile a shade darker, so distance reads at a glance.
    int tilesX = std::max(1, static_cast<int>(std::round(p.size.x / FLOOR_TILE)));
    // Rounding to whole tiles and then dividing the size by their number makes them fill the floor
    // exactly: 7 units give 4 tiles of 1.75. At least one tile keeps the division from being by
    // zero.
    int tilesZ = std::max(1, static_cast<int>(std::round(p.size.z / FLOOR_TILE)));
    Vec3 tile(p.size.x / tilesX, 0.02f, p.size.z / tilesZ);
    Color dark = Shade(p.color, 0.9f);
    // The starting z alternates by column, 1 for the first and 0 for the second, which gives the
    // chequered pattern. A tile is centred on the top face, so it rises 0.01 above it and does not
    // flicker against the slab.
    for (int x = 0; x < tilesX; ++x)
        for (int z = (x + 1) % 2; z < tilesZ; z += 2)
            Part(o, m.box, dark,
                 Vec3(-p.size.x * 0.5f + tile.x * (x + 0.5f), p.size.y * 0.5f,
                      -p.size.z * 0.5f + tile.z * (z + 0.5f)),
                 tile);
    if (p.shape != "runner") {
        Solid(o, Vec3(0.0f), p.size);
        return;
    }
    // A runner down the middle shows the way the player walks.
    Part(o, m.rounded, Shade(p.color, 1.12f), Vec3(0.0f, p.size.y * 0.5f + 0.01f, 0.0f),
         Vec3(1.6f, 0.05f, p.size.z * 0.96f));
    Solid(o, Vec3(0.0f), p.size);
}

void Wall(GameObject& o, const SceneryPiece& p) {
    Shapes& m = Meshes();
    Part(o, m.box, p.color, Vec3(0.0f), p.size);
    // The cap sits on the top edge and overhangs by 0.06 on each side. It is not part of the
    // collider, which keeps the plain wall size.
    Part(o, m.rounded, Shade(p.color, 0.86f), Vec3(0.0f, p.size.y * 0.5f, 0.0f),
         Vec3(p.size.x + 0.12f, 0.18f, p.size.z + 0.12f));
    // The centre is 0.15 above the base, half the band's height, so its underside is level with
    // the wall's: a wall 3 high has the band from -1.5 to -1.2.
    Part(o, m.rounded, Shade(p.color, 0.9f), Vec3(0.0f, -p.size.y * 0.5f + 0.15f, 0.0f),
         Vec3(p.size.x + 0.06f, 0.3f, p.size.z + 0.06f));
    Solid(o, Vec3(0.0f), p.size);
}

void Fence(GameObject& o, const SceneryPiece& p) {
    Shapes& m = Meshes();
    // The longer horizontal side gives the direction of the fence; equal sides run along x.
    bool alongX = p.size.x >= p.size.z;
    float length = alongX ? p.size.x : p.size.z;
    // One post more than there are gaps: a length of 3 needs 4 gaps, so 5 posts stand 0.75 apart,
    // not more than the 0.9 wanted. The minimum of 2 keeps the division by posts - 1 below from
    // being by zero.
    int posts = std::max(2, static_cast<int>(std::ceil(length / FENCE_POST_GAP)) + 1);
    for (int i = 0; i < posts; ++i) {
        float t = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        Vec3 at = alongX ? Vec3(t, 0.0f, 0.0f) : Vec3(0.0f, 0.0f, t);
        Part(o, m.cylinder, p.color, at, Vec3(0.16f, p.size.y, 0.16f));
        Part(o, m.sphere, Shade(p.color, 1.1f), at + Vec3(0.0f, p.size.y * 0.5f, 0.0f), Vec3(0.2f));
    }
    Color rail = Shade(p.color, 1.12f);
    // Rail heights are fractions of the fence height, measured from its middle.
    for (float h : {0.15f, -0.2f}) {
        Vec3 size = alongX ? Vec3(length, 0.1f, 0.08f) : Vec3(0.08f, 0.1f, length);
        Part(o, m.rounded, rail, Vec3(0.0f, p.size.y * h, 0.0f), size);
    }
    Solid(o, Vec3(0.0f), p.size);
}

// Parts are raised by a share of the height because a prop's position is its foot. A shape name
// not listed here is drawn as a rounded box.
void Prop(GameObject& o, const SceneryPiece& p) {
    Shapes& m = Meshes();
    const Vec3& s = p.size;
    const std::string& shape = p.shape;
    if (shape == "tree") {
        // The trunk reaches from 0 to 0.4 of the height and the crown starts at 0.31, so they
        // overlap and leave no gap.
        Part(o, m.cylinder, TRUNK, Vec3(0.0f, s.y * 0.2f, 0.0f), Vec3(s.x * 0.22f, s.y * 0.4f, s.z * 0.22f));
        Part(o, m.sphere, p.color, Vec3(0.0f, s.y * 0.62f, 0.0f), Vec3(s.x, s.y * 0.62f, s.z));
        Part(o, m.sphere, Shade(p.color, 1.1f), Vec3(0.0f, s.y * 0.9f, 0.0f),
             Vec3(s.x * 0.6f, s.y * 0.3f, s.z * 0.6f));
    } else if (shape == "bush") {
        Part(o, m.sphere, p.color, Vec3(0.0f, s.y * 0.45f, 0.0f), Vec3(s.x * 0.7f, s.y * 0.9f, s.z * 0.7f));
        Part(o, m.sphere, Shade(p.color, 1.08f), Vec3(s.x * 0.3f, s.y * 0.35f, 0.0f),
             Vec3(s.x * 0.5f, s.y * 0.7f, s.z * 0.5f));
        Part(o, m.sphere, Shade(p.color, 0.94f), Vec3(-s.x * 0.3f, s.y * 0.32f, s.z * 0.1f),
             Vec3(s.x * 0.5f, s.y * 0.64f, s.z * 0.5f));
    } else if (shape == "rock") {
        // The centre is at 0.4 and not 0.5 of the height, so a tenth of the rock is sunk below its
        // foot.
        Part(o, m.sphere, p.color, Vec3(0.0f, s.y * 0.4f, 0.0f), s);
    } else {
        const std::shared_ptr<Mesh>* mesh = &m.rounded;
        Vec3 size = s;
        if (shape == "box")
            mesh = &m.box;
        else if (shape == "sphere")
            mesh = &m.sphere;
        else if (shape == "cylinder")
            mesh = &m.cylinder;
        else if (shape == "cone")
            mesh = &m.cone;
        else if (shape == "torus")
            mesh = &m.torus;
        else if (shape == "capsule") {
            mesh = &m.capsule;
            size.y *= 0.5f;
        }
        Part(o, *mesh, p.color, Vec3(0.0f, s.y * 0.5f, 0.0f), size);
    }
    // The same box for each shape, round ones and trees included: it covers the full size,
    // standing on the foot.
    Solid(o, Vec3(0.0f, s.y * 0.5f, 0.0f), s);
}

const char* PieceName(SceneryKind kind) {
    switch (kind) {
    case SceneryKind::Floor:
        return "Floor";
    case SceneryKind::Wall:
        return "Wall";
    case SceneryKind::Fence:
        return "Fence";
    case SceneryKind::Prop:
        return "Prop";
    }
    // Reached only by a value outside the four kinds.
    return "Piece";
}
} // namespace

// Only adds objects and clears nothing, so a second call on the same root would double the
// scenery.
void LevelScenery::Build(GameObject& root, const LevelData& level) {
    Scene& scene = root.GetScene();
    GameObject* scenery = scene.CreateObject("Scenery", &root);
    for (const SceneryPiece& piece : level.scenery) {
        GameObject* o = scene.CreateObject(PieceName(piece.kind), scenery);
        o->SetLocalPosition(piece.position);
        o->SetLocalEulerAngles(Vec3(0.0f, piece.yaw, 0.0f));
        switch (piece.kind) {
        case SceneryKind::Floor:
            Floor(*o, piece);
            break;
        case SceneryKind::Wall:
            Wall(*o, piece);
            break;
        case SceneryKind::Fence:
            Fence(*o, piece);
            break;
        case SceneryKind::Prop:
            Prop(*o, piece);
            break;
        }
    }
    Sky::SetColors(level.sky.top, level.sky.bottom);
    // Without a main light the level's light colour is simply not applied.
    if (Light* sun = Light::Main()) sun->color = level.light;
    GameObject* sky = scene.CreateObject("Sky", &root);
    root.AddComponent<Background>()->Setup(sky, level.sky.rotateSpeed);
}
