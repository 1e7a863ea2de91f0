/*
 * Builds a small room of walking capsules, a sweeping beam, a button and confetti, and runs it
 * until the window closes or the frame count is reached. RunSandbox sets up clock, engine and
 * backend, and BuildSandbox then fills the scene from one shared set of meshes and materials. From
 * there the components do the work in Update: a walker moves its unit across the floor while the
 * animation clips pose the "Body" child, so the two never write the same transform.
 */
#include "app/Sandbox.h"

#include "platform/Animator.h"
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
constexpr float BODY_SCALE = 0.55f;
constexpr float BODY_HEIGHT = BODY_SCALE; // the capsule is two radii of scale tall: its foot on the floor
// BuildRoom takes entries 2 and 3 for the ring and the hat, and BuildWalkers indexes with i % 5,
// so a shorter list would be read past its end.
const unsigned UNIT_COLOURS[] = {0xFF5C8A, 0x39C6F4, 0xFFC233, 0x8E6CFF, 0x4FD67A};

// Walks toward the camera with a springy bob, and starts again at the back of the room.
class SandboxWalker : public Component {
public:
    float speed = 1.5f;
    float restEvery = 4.0f; // seconds between pauses
    // Seconds added to the shared game time, so that walkers rest at different moments.
    float phase = 0.0f;

protected:
    void Start() override { _animator = Object().GetComponent<Animator>(); }
    // Time plus phase is wrapped at restEvery: with 4 seconds, the first 1.2 of each cycle are
    // rest and the other 2.8 are walking.
    void Update() override {
        // Every few seconds a walker stops to catch its breath, cross-fading between the two clips.
        bool walk = std::fmod(static_cast<float>(Time::Now()) + phase, restEvery) > 1.2f;
        // The fade is asked for only when the state changes; asking every frame would keep
        // starting it anew.
        if (walk != _walking && _animator) _animator->CrossFade(walk ? "Walk" : "Idle", 0.3f);
        _walking = walk;
        if (!walk) return;
        Vec3 p = Object().LocalPosition();
        p.z -= speed * Time::DeltaTime();
        if (p.z < NEAR_Z) p.z = FAR_Z;
        Object().SetLocalPosition(p);
    }

private:
    Animator* _animator = nullptr;
    // Starts true to match the "Walk" state BuildWalkers plays, so a walker whose phase falls in a
    // rest fades to "Idle" on its first update.
    bool _walking = true;
};

// Sweeps the beam across the room; green while it touches a walker, red otherwise.
class SandboxAim : public Component {
public:
    // Must be set before the first Update, which uses it unchecked; BuildEffects does so right
    // after adding the component.
    Beam* beam = nullptr;

protected:
    void Update() override {
        // The angle swings 0.35 radians, about 20 degrees, to either side, and a full sweep there
        // and back takes 2 pi / 0.8, about 7.9 seconds.
        float a = std::sin(static_cast<float>(Time::Now()) * 0.8f) * 0.35f;
        Vec3 from = Object().Position();
        // The slight downward tilt brings the beam into the walkers: it leaves the tip at height
        // 1.15, above their 1.1, is near 1.07 after 4 units and near 0.65 at full length.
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
        // Multiplies the current scale, so a second tap within the 0.15 seconds flattens the
        // button further: 0.35 high, then 0.21, then 0.126.
        Object().SetLocalScale(Object().LocalScale() * Vec3(1.1f, 0.6f, 1.1f));
        _squash = 0.15f;
    }
    void Update() override {
        if (_squash <= 0.0f) return;
        _squash -= Time::DeltaTime();
        // Sets the size outright instead of dividing the squash back out, so repeated taps leave
        // no drift. This ties the component to an object built at BUTTON_SIZE.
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
            // True when exactly one of the two halves matches, which gives a two by two board: top
            // right and bottom left in the image's own order take a, the other two quarters b.
            const Color& c = ((x < size / 2) != (y < size / 2)) ? a : b;
            uint8_t* p = &pixels[(y * size + x) * 4];
            for (int k = 0; k < 4; ++k)
                p[k] = static_cast<uint8_t>(c[k] * 255.0f);
        }
    return Texture::FromPixels(size, size, pixels);
}

// A dark disc that fades out at its rim: a soft contact shadow that grounds a unit.
std::shared_ptr<Texture> SoftDisc() {
    const int size = 64;
    std::vector<uint8_t> pixels(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to the range -1 to 1, so the disc is centred between the
            // middle pixels: x = 0 gives about -0.98 and x = 63 about 0.98.
            float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            // Falls from 1 at the centre to 0 at the rim; the corners lie beyond the rim and would
            // go negative without the clamp.
            float a = MathUtil::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &pixels[(y * size + x) * 4];
            p[0] = 60, p[1] = 70, p[2] = 110;
            // The square root keeps the middle dark for longer: a quarter of the falloff still
            // gives half the strength, 85 of 170.
            p[3] = static_cast<uint8_t>(std::sqrt(a) * 170.0f);
        }
    auto t = Texture::FromPixels(size, size, pixels);
    t->repeat = false;
    return t;
}

// Units of one colour share one material, so a change to it shows on ten walkers. The renderers
// are handed shared pointers, since the Look itself ends with BuildSandbox.
struct Look {
    std::shared_ptr<Material> floor = Material::Create(MathUtil::Hex(0xBFEFD6), "floor");
    std::shared_ptr<Material> wall = Material::Create(MathUtil::Hex(0xFFD1E1), "wall");
    std::shared_ptr<Material> trim = Material::Create(MathUtil::Hex(0xD9CCFF), "trim");
    std::shared_ptr<Material> eyeWhite = Material::Create(Color(1.0f), "eye");
    std::shared_ptr<Material> pupil = Material::Create(MathUtil::Hex(0x2B2340), "pupil");
    std::shared_ptr<Material> shadow = Material::Create(Color(1.0f), "shadow");
    std::vector<std::shared_ptr<Material>> bodies;
    std::shared_ptr<Mesh> plane = Mesh::Plane(Vec2(14.0f, 30.0f), 1);
    std::shared_ptr<Mesh> block = Mesh::RoundedBox(Vec3(1.0f), 0.2f, 3);
    std::shared_ptr<Mesh> capsule = Mesh::Capsule(0.5f, 2.0f, 20);
    std::shared_ptr<Mesh> ball = Mesh::Sphere(0.5f, 14, 10);
    std::shared_ptr<Mesh> torus = Mesh::Torus(0.8f, 0.22f, 28, 10);
    std::shared_ptr<Mesh> cone = Mesh::Cone(0.6f, 1.4f, 18);
    std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, 18);

    Look() {
        for (unsigned c : UNIT_COLOURS)
            bodies.push_back(Material::Create(MathUtil::Hex(c), "unit"));
        floor->color = Color(1.0f);
        floor->mainTexture = SoftChecker(MathUtil::Hex(0xC4F0DA), MathUtil::Hex(0xAEE6CB));
        // Seven by fifteen repeats on the 14 by 30 plane make each repeat 2 units wide, so one
        // check is a unit square.
        floor->textureScale = Vec2(7.0f, 15.0f);
        pupil->rim = 0.0f;
        shadow->mainTexture = SoftDisc();
        shadow->unlit = true;
        shadow->transparent = true;
    }
};

// Position and scale are local to the parent, so a child also inherits the parent's scale and any
// animation of it.
GameObject* AddShape(Scene& scene, const char* name, const std::shared_ptr<Mesh>& mesh,
                     const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale,
                     GameObject* parent = nullptr) {
    GameObject* o = scene.CreateObject(name, parent);
    o->SetLocalPosition(position);
    o->SetLocalScale(scale);
    o->AddComponent<MeshRenderer>(mesh, material);
    return o;
}

// Floor and side walls both run from z = -5 to 25, and the back wall closes the far end. The
// camera stands at z = -6, just outside the open side.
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

// A springy hop with a side-to-side waddle, and a slow breath while standing.
std::shared_ptr<const AnimationClip> WalkClip() {
    auto clip = std::make_shared<AnimationClip>("Walk", 0.6f, true);
    // Curves find their target by name, so "Body" must stay the name BuildWalkers gives the child.
    // They set whole local positions, hence BODY_HEIGHT in each. As t goes from 0 to 1 the
    // absolute sine makes two hops.
    clip->SetPositionCurve("Body", [](float t) {
        return Vec3(0, BODY_HEIGHT + std::abs(std::sin(t * 2.0f * MathUtil::PI)) * 0.12f, 0);
    });
    clip->SetScaleCurve("Body", [](float t) {
        // Widest at landing, where the sine is 0: 1.08 times as wide and 1 / 1.08 as tall, back to
        // normal at the top of the hop.
        float squash = 1.0f + (1.0f - std::abs(std::sin(t * 2.0f * MathUtil::PI))) * 0.08f;
        return Vec3(BODY_SCALE * squash, BODY_SCALE / squash, BODY_SCALE * squash);
    });
    // Without the absolute value the lean changes side with each hop, 7 degrees at most.
    clip->SetRotationCurve(
        "Body", [](float t) { return MathUtil::Euler(0, 0, std::sin(t * 2.0f * MathUtil::PI) * 7.0f); });
    return clip;
}

std::shared_ptr<const AnimationClip> IdleClip() {
    auto clip = std::make_shared<AnimationClip>("Idle", 1.4f, true);
    clip->SetPositionCurve("Body", [](float) { return Vec3(0, BODY_HEIGHT, 0); });
    clip->SetScaleCurve("Body", [](float t) {
        float breath = 1.0f + std::sin(t * 2.0f * MathUtil::PI) * 0.04f;
        return Vec3(BODY_SCALE / breath, BODY_SCALE * breath, BODY_SCALE / breath);
    });
    // An upright rotation is given explicitly so that a fade from "Walk" has a pose to bring the
    // waddle back to.
    clip->SetRotationCurve("Body", [](float) { return Quat(1, 0, 0, 0); });
    return clip;
}

void BuildWalkers(Scene& scene, const Look& look) {
    auto walk = WalkClip();
    auto idle = IdleClip();
    for (int i = 0; i < WALKERS; ++i) {
        // Ten to a row, so five rows. Walker 23 is column 3, row 2, at x = -1.8 and z = 1 + 8 +
        // 1.5 = 10.5, odd columns standing 1.5 further back.
        int col = i % 10, row = i / 10;
        GameObject* unit = scene.CreateObject("Walker");
        unit->SetLocalPosition(Vec3(-5.4f + col * 1.2f, 0.0f, 1.0f + row * 4.0f + (col % 2) * 1.5f));
        GameObject* body = AddShape(scene, "Body", look.capsule, look.bodies[i % 5], Vec3(0, BODY_HEIGHT, 0),
                                    Vec3(BODY_SCALE), unit);
        for (float side : {-1.0f, 1.0f}) {
            // Negative z is the walking direction, so the face looks at the camera. Eyes hang from
            // the body and pupils from the eyes, so they follow its hop and squash.
            GameObject* eye = AddShape(scene, "Eye", look.ball, look.eyeWhite,
                                       Vec3(side * 0.2f, 0.45f, -0.4f), Vec3(0.3f), body);
            AddShape(scene, "Pupil", look.ball, look.pupil, Vec3(0, 0, -0.35f), Vec3(0.5f), eye);
        }
        // Hangs from the unit, not the body, so it stays on the ground during a hop. The scale
        // shrinks the 14 by 30 plane to about 1.2 by 1.2, and the 0.01 lift keeps it from
        // flickering against the floor.
        AddShape(scene, "Shadow", look.plane, look.shadow, Vec3(0, 0.01f, 0), Vec3(0.085f, 1.0f, 0.04f),
                 unit);
        // Matches the capsule mesh at body scale, but sits on the unit, so what the beam hits
        // neither hops nor squashes.
        auto* collider = unit->AddComponent<CapsuleCollider>(BODY_SCALE * 0.5f, BODY_SCALE * 2.0f);
        collider->SetCenter(Vec3(0, BODY_HEIGHT, 0));
        auto* animator = unit->AddComponent<Animator>();
        animator->AddState("Walk", walk);
        animator->AddState("Idle", idle);
        // Seven different starting points keep neighbours from hopping in step.
        animator->Play("Walk", static_cast<float>(i % 7) / 7.0f);
        auto* walker = unit->AddComponent<SandboxWalker>();
        walker->phase = static_cast<float>(i) * 0.37f;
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
    // Pieces can outlive the 1.2 second loop, so one burst may still be falling when the next goes
    // off.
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

    GameObject* button =
        AddShape(scene, "Button", look.block, look.bodies[0], Vec3(0, 0.2f, -3.2f), BUTTON_SIZE);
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
    // The cast gives both branches a common type; the two clock classes alone would not compile
    // here.
    Clock& clock = stepped ? static_cast<Clock&>(steppedClock) : realClock;
    Engine engine(clock);
    BackendOptions backendOptions;
    backendOptions.headless = options.headless;
    backendOptions.width = options.width;
    backendOptions.height = options.height;
    // Created after the engine it refers to, so it is destroyed first.
    auto backend = Backend::Create(engine, backendOptions);

    BuildSandbox(engine.GetScene());

    // A negative frame count means no limit; with 0 no frame runs, yet a requested screenshot is
    // still attempted.
    for (int frame = 0; backend->Running() && (options.frames < 0 || frame < options.frames); ++frame) {
        // Advanced before the frame so the first one already has a step of time; with the real
        // clock in use the engine does not see it.
        steppedClock.Advance(1.0 / 60.0);
        engine.RunFrame();
    }
    if (!options.screenshot.empty() && !backend->Screenshot(options.screenshot)) return 1;
    Log::Info("Sandbox: " + std::to_string(Time::FrameCount()) + " frames");
    return 0;
}
