#include "app/Sandbox.h"

#include "platform/Backend.h"
#include "platform/Beam.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics.h"
#include "platform/Sky.h"
#include "platform/Time.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr int WALKERS = 50;
constexpr float FAR_Z = 22.0f;
constexpr float NEAR_Z = -1.0f;
constexpr float BEAM_LENGTH = 25.0f;
const Vec3 BUTTON_SIZE(1.2f, 0.35f, 0.8f);
const unsigned UNIT_COLOURS[] = {0xFF5C8A, 0x39C6F4, 0xFFC233, 0x8E6CFF, 0x4FD67A};

// Walks toward the camera with a springy bob, and starts again at the back of the room.
class SandboxWalker : public Component {
public:
    float speed = 1.5f;
    float phase = 0.0f;

protected:
    void Update() override {
        GameObject& o = Object();
        Vec3 p = o.LocalPosition();
        p.z -= speed * Time::DeltaTime();
        if (p.z < NEAR_Z) p.z = FAR_Z;
        float t = static_cast<float>(Time::Now()) * 7.0f + phase;
        float bounce = std::abs(std::sin(t));
        p.y = 1.0f + bounce * 0.18f;
        o.SetLocalPosition(p);
        float squash = 1.0f + (1.0f - bounce) * 0.08f;
        o.SetLocalScale(Vec3(0.55f * squash, 0.55f / squash, 0.55f * squash));
    }
};

// Sweeps the beam across the room; green while it touches a walker, red otherwise.
class SandboxAim : public Component {
public:
    Beam* beam = nullptr;

protected:
    void Update() override {
        float a = std::sin(static_cast<float>(Time::Now()) * 0.8f) * 0.35f;
        Vec3 from = Object().Position();
        Vec3 dir = glm::normalize(Vec3(std::sin(a), -0.02f, std::cos(a)));
        RaycastHit hit;
        bool touched = Physics::Raycast(from, dir, BEAM_LENGTH, hit);
        beam->SetPoints(from, from + dir * (touched ? hit.distance : BEAM_LENGTH));
        beam->color = touched ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
    }
};

// A big friendly button on the floor: says so when tapped and squashes for a moment.
class SandboxButton : public Component {
public:
    int taps = 0;

protected:
    void OnTapped() override {
        ++taps;
        Log::Info("Sandbox: button tapped");
        Object().SetLocalScale(Object().LocalScale() * Vec3(1.1f, 0.6f, 1.1f));
        _squash = 0.15f;
    }
    void Update() override {
        if (_squash <= 0.0f) return;
        _squash -= Time::DeltaTime();
        if (_squash <= 0.0f) Object().SetLocalScale(BUTTON_SIZE);
    }

private:
    float _squash = 0.0f;
};

// Two close pastel tones, so the floor reads as ground without shouting.
std::shared_ptr<Texture> SoftChecker(const Color& a, const Color& b) {
    const int size = 64;
    std::vector<uint8_t> pixels(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Color& c = ((x < size / 2) != (y < size / 2)) ? a : b;
            uint8_t* p = &pixels[(y * size + x) * 4];
            for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(c[k] * 255.0f);
        }
    return Texture::FromPixels(size, size, pixels);
}

struct Look {
    std::shared_ptr<Material> floor = Material::Create(MathUtil::Hex(0xBFEFD6), "floor");
    std::shared_ptr<Material> wall = Material::Create(MathUtil::Hex(0xFFD1E1), "wall");
    std::shared_ptr<Material> trim = Material::Create(MathUtil::Hex(0xD9CCFF), "trim");
    std::shared_ptr<Material> eyeWhite = Material::Create(Color(1.0f), "eye");
    std::shared_ptr<Material> pupil = Material::Create(MathUtil::Hex(0x2B2340), "pupil");
    std::vector<std::shared_ptr<Material>> bodies;
    std::shared_ptr<Mesh> plane = Mesh::Plane(Vec2(14.0f, 30.0f), 1);
    std::shared_ptr<Mesh> block = Mesh::RoundedBox(Vec3(1.0f), 0.2f, 3);
    std::shared_ptr<Mesh> capsule = Mesh::Capsule(0.5f, 2.0f, 20);
    std::shared_ptr<Mesh> ball = Mesh::Sphere(0.5f, 14, 10);
    std::shared_ptr<Mesh> torus = Mesh::Torus(0.8f, 0.22f, 28, 10);
    std::shared_ptr<Mesh> cone = Mesh::Cone(0.6f, 1.4f, 18);
    std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, 18);

    Look() {
        for (unsigned c : UNIT_COLOURS) bodies.push_back(Material::Create(MathUtil::Hex(c), "unit"));
        floor->color = Color(1.0f);
        floor->mainTexture = SoftChecker(MathUtil::Hex(0xC4F0DA), MathUtil::Hex(0xAEE6CB));
        floor->textureScale = Vec2(7.0f, 15.0f);
        pupil->rim = 0.0f;
    }
};

GameObject* AddShape(Scene& scene, const char* name, const std::shared_ptr<Mesh>& mesh,
                     const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale, GameObject* parent = nullptr) {
    GameObject* o = scene.CreateObject(name, parent);
    o->SetLocalPosition(position);
    o->SetLocalScale(scale);
    o->AddComponent<MeshRenderer>(mesh, material);
    return o;
}

void BuildRoom(Scene& scene, const Look& look) {
    AddShape(scene, "Floor", look.plane, look.floor, Vec3(0, 0, 10), Vec3(1));
    AddShape(scene, "WallLeft", look.block, look.wall, Vec3(-7, 1.5f, 10), Vec3(0.6f, 3, 30));
    AddShape(scene, "WallRight", look.block, look.wall, Vec3(7, 1.5f, 10), Vec3(0.6f, 3, 30));
    AddShape(scene, "WallBack", look.block, look.trim, Vec3(0, 1.5f, 25), Vec3(14, 3, 0.6f));
    for (int i = 0; i < 6; ++i) {
        float z = 2.0f + i * 4.0f;
        AddShape(scene, "Post", look.cylinder, look.trim, Vec3(-6.4f, 1.0f, z), Vec3(0.5f, 2.0f, 0.5f));
        AddShape(scene, "Post", look.cylinder, look.trim, Vec3(6.4f, 1.0f, z), Vec3(0.5f, 2.0f, 0.5f));
    }
    AddShape(scene, "Ring", look.torus, look.bodies[2], Vec3(-3.5f, 3.6f, 24.0f), Vec3(1))
        ->SetLocalEulerAngles(Vec3(90, 0, 0));
    AddShape(scene, "Hat", look.cone, look.bodies[3], Vec3(3.5f, 3.7f, 24.0f), Vec3(1));
}

void BuildWalkers(Scene& scene, const Look& look) {
    for (int i = 0; i < WALKERS; ++i) {
        int col = i % 10, row = i / 10;
        Vec3 p(-5.4f + col * 1.2f, 1.0f, 1.0f + row * 4.0f + (col % 2) * 1.5f);
        GameObject* unit = AddShape(scene, "Walker", look.capsule, look.bodies[i % 5], p, Vec3(0.55f));
        unit->AddComponent<CapsuleCollider>(0.5f, 2.0f);
        auto* walker = unit->AddComponent<SandboxWalker>();
        walker->phase = static_cast<float>(i) * 0.7f;
        for (float side : {-1.0f, 1.0f}) {
            GameObject* eye = AddShape(scene, "Eye", look.ball, look.eyeWhite, Vec3(side * 0.2f, 0.45f, -0.4f), Vec3(0.3f), unit);
            AddShape(scene, "Pupil", look.ball, look.pupil, Vec3(0, 0, -0.35f), Vec3(0.5f), eye);
        }
    }
}

void BuildEffects(Scene& scene, const Look& look) {
    GameObject* confetti = scene.CreateObject("Confetti");
    confetti->SetLocalPosition(Vec3(0, 0.5f, 9));
    auto* ps = confetti->AddComponent<ParticleSystem>();
    ps->looping = true;
    ps->duration = 1.2f;
    ps->bursts = {{0.0f, 40}};
    ps->startSpeed = FloatRange(4.0f, 7.0f);
    ps->startLifetime = FloatRange(1.0f, 1.6f);
    ps->startSize = FloatRange(0.12f, 0.25f);
    ps->startColor = MathUtil::Hex(0xFFE066);
    ps->endColor = MathUtil::Hex(0xFF6FB1);
    ps->endSize = 0.2f;
    ps->gravity = 0.8f;
    ps->coneAngle = 35.0f;

    GameObject* remote = scene.CreateObject("RemoteTip");
    remote->SetLocalPosition(Vec3(0.45f, 1.15f, -5.0f));
    auto* aim = remote->AddComponent<SandboxAim>();
    aim->beam = remote->AddComponent<Beam>();
    aim->beam->width = 0.05f;

    GameObject* button = AddShape(scene, "Button", look.block, look.bodies[0], Vec3(0, 0.2f, -3.2f), BUTTON_SIZE);
    button->AddComponent<BoxCollider>();
    button->AddComponent<SandboxButton>();
}

void BuildPlayer(Scene& scene) {
    GameObject* player = scene.CreateObject("Player");
    player->SetLocalPosition(Vec3(0, 0, -6));
    GameObject* eye = scene.CreateObject("Camera", player);
    eye->SetLocalPosition(Vec3(0, 1.8f, 0));
    eye->SetLocalEulerAngles(Vec3(8, 0, 0));
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>()->fieldOfView = 65.0f;

    GameObject* sun = scene.CreateObject("Sun");
    sun->SetLocalEulerAngles(Vec3(50, -30, 0));
    sun->AddComponent<Light>();
}
} // namespace

void BuildSandbox(Scene& scene) {
    Look look;
    Sky::SetColors(MathUtil::Hex(0x86CFFF), MathUtil::Hex(0xFFE7D1));
    BuildRoom(scene, look);
    BuildWalkers(scene, look);
    BuildEffects(scene, look);
    BuildPlayer(scene);
}

int RunSandbox(const AppOptions& options) {
    // A fixed step whenever the run is counted in frames, so its pictures repeat exactly.
    const bool stepped = options.headless || options.frames >= 0;
    RealClock realClock;
    SteppedClock steppedClock;
    Clock& clock = stepped ? static_cast<Clock&>(steppedClock) : realClock;
    Engine engine(clock);
    BackendOptions backendOptions;
    backendOptions.headless = options.headless;
    backendOptions.width = options.width;
    backendOptions.height = options.height;
    auto backend = Backend::Create(engine, backendOptions);

    BuildSandbox(engine.GetScene());

    for (int frame = 0; backend->Running() && (options.frames < 0 || frame < options.frames); ++frame) {
        steppedClock.Advance(1.0 / 60.0);
        engine.RunFrame();
    }
    if (!options.screenshot.empty() && !backend->Screenshot(options.screenshot)) return 1;
    Log::Info("Sandbox: " + std::to_string(Time::FrameCount()) + " frames");
    return 0;
}
