#include "remote/RemoteBuilder.h"

#include "game/UnitLayer.h"
#include "level/FirstPersonView.h"
#include "level/PlayerController.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Beam.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/WorldText.h"
#include "remote/AimMarker.h"
#include "remote/ButtonCatalogue.h"
#include "remote/PowerButton.h"
#include "remote/RemoteController.h"
#include "remote/RemoteFeedback.h"
#include "remote/RemoteIcons.h"
#include "remote/RemoteSkins.h"

#include <cmath>
#include <string>
#include <vector>

namespace {
// Held low and to the right in the portrait view, as a right thumb holds it, low enough that a walker
// coming straight at the player stays in sight above it, its lowest buttons clear of the banner; its face
// tilted towards the eye and its tip up and ahead. The numbers live with the view's.
const Vec3 HAND_POSITION{FirstPersonView::HAND_X, FirstPersonView::HAND_Y, FirstPersonView::HAND_Z};
const Vec3 HAND_TILT{FirstPersonView::HAND_TILT_X, FirstPersonView::HAND_TILT_Y,
                     FirstPersonView::HAND_TILT_Z};
// The whole remote is drawn this much larger than its model: every button's tap area then spans a
// thumb (7 mm on a phone, 9 % of the portrait width).
constexpr float HAND_SCALE = FirstPersonView::HAND_SCALE;
// The tap area of every button, model units: as wide as the buttons of the top row are apart and as long
// as the rows are apart, so the face is tap areas from edge to edge with none over another.
constexpr float TOP_ROW_SPACING = 0.046f;
constexpr float ROW_SPACING = 0.048f;
constexpr float TAP_WIDTH = TOP_ROW_SPACING;
constexpr float TAP_LENGTH = ROW_SPACING;
// Thin, so a tap near the edge between two rows meets the top of its own area, not the side of the next.
constexpr float TAP_DEPTH = 0.006f;
const Vec3 BODY_SIZE{0.13f, 0.034f, 0.33f};
constexpr float FACE_HEIGHT = 0.017f;
constexpr float TIP_Z = 0.172f;
constexpr float BUTTON_RADIUS = 0.0145f;
constexpr float SKILL_RADIUS = 0.0135f;
constexpr float PRESS_DIP = 0.006f;
constexpr float PRESS_CLIP_LENGTH = 0.35f;
constexpr float IDLE_CLIP_LENGTH = 2.6f;
constexpr float BEAM_WIDTH = 0.02f;
constexpr float BEAM_EDGE_WIDTH = 0.036f;
const Color BEAM_EDGE_COLOR{0.08f, 0.07f, 0.16f, 1.0f};
constexpr float COUNT_TEXT_PIXELS = 58.0f;
const char* const IDLE_CLIP_NAME = "remote_idle";

// Where the catalogue's buttons sit on the face (model units; x across, z along towards the tip): rows of
// up to three from the tip down, the plain buttons' rows first, each kind's fuller rows first. A full row
// stands tap area to tap area. A pair stands wider apart, the skills wider still, so each is found at a
// glance; a pair of skills right under a full row stands in its gaps, where a thumb tapping low on a
// button of the full row does not meet it.
constexpr double TOP_ROW_Z = 0.098;
// The rows' pitch worked in double, so that every row lands on its float position (0.05, 0.002, -0.046).
constexpr double ROW_PITCH = 0.048;
static_assert(static_cast<float>(ROW_PITCH) == ROW_SPACING, "the rows' pitch is their spacing");
constexpr double PLAIN_PAIR_SPACING = 0.054;
constexpr double SKILL_PAIR_SPACING = 0.080;
// A plain button's hint points up at it with a hand from below (ButtonTutorial). A row whose buttons stand
// in the same columns as the plain buttons right above it (a full row under a full row, a pair under a
// pair as wide) stands this much lower, so that the hand's finger ends above the cap below instead of
// lying over it. The face starts that much nearer the tip for each such row, so its lowest row stays
// where it is, clear of the banner.
constexpr double FINGER_ROOM = 0.005;

struct ButtonLayout {
    const ButtonEntry& entry;
    size_t index; // in the catalogue
    Vec2 at;      // x across the face, z along it
    float radius;
    const char* name() const { return entry.name; }
};

// The row laid last: what the next row must make room under.
struct RowAbove {
    size_t count = 0;
    double spacing = 0.0;
    bool plain = false;
    size_t rows = 0;  // laid so far
    size_t rooms = 0; // of them, lowered by FINGER_ROOM
};

double Spacing(size_t inRow, bool skills, const RowAbove& above) {
    if (inRow == ButtonCatalogue::FACE_COLUMNS) return double(TAP_WIDTH);
    if (skills && above.count == ButtonCatalogue::FACE_COLUMNS && !above.plain) return double(TAP_WIDTH);
    return skills ? SKILL_PAIR_SPACING : PLAIN_PAIR_SPACING;
}

void LayRows(std::vector<ButtonLayout>& out, size_t first, size_t count, RowAbove& above, bool skills) {
    size_t index = first;
    for (size_t r = 0; r < ButtonCatalogue::RowsFor(count); ++r) {
        const size_t inRow = ButtonCatalogue::InRow(count, r);
        const double spacing = Spacing(inRow, skills, above);
        const bool underAHintsHand = above.plain && above.count == inRow && above.spacing == spacing;
        const size_t rooms = above.rooms + (underAHintsHand ? 1 : 0);
        const double z = TOP_ROW_Z - double(above.rows) * ROW_PITCH - double(rooms) * FINGER_ROOM;
        for (size_t i = 0; i < inRow; ++i, ++index) {
            const ButtonEntry& entry = ButtonCatalogue::ENTRIES[index];
            const float x = static_cast<float>((double(i) - double(inRow - 1) * 0.5) * spacing);
            out.push_back({entry, index, Vec2(x, static_cast<float>(z)),
                           (skills ? SKILL_RADIUS : BUTTON_RADIUS) * entry.size});
        }
        above = {inRow, spacing, !skills, above.rows + 1, rooms};
    }
}

const std::vector<ButtonLayout>& Face() {
    static const std::vector<ButtonLayout> face = [] {
        std::vector<ButtonLayout> out;
        RowAbove above;
        LayRows(out, 0, ButtonCatalogue::PLAIN_COUNT, above, false);
        LayRows(out, ButtonCatalogue::PLAIN_COUNT, ButtonCatalogue::SKILL_COUNT, above, true);
        if (above.rooms > 0)
            for (ButtonLayout& layout : out)
                layout.at.y = static_cast<float>(double(layout.at.y) + double(above.rooms) * FINGER_ROOM);
        return out;
    }();
    return face;
}

// The mesh with its texture coordinates squeezed into one half of the skin texture.
std::shared_ptr<Mesh> InSkinHalf(const std::shared_ptr<Mesh>& mesh, float uMin, float uMax) {
    // A copy, so the mesh passed in keeps its own coordinates.
    std::vector<Vertex> vertices = mesh->Vertices();
    // For a range of 0.5 to 1, u = 0.5 becomes 0.75; the clamp stops a u outside 0 to 1 from
    // reaching into the other half.
    for (Vertex& v : vertices)
        v.uv.x = uMin + glm::clamp(v.uv.x, 0.0f, 1.0f) * (uMax - uMin);
    return std::make_shared<Mesh>(std::move(vertices), mesh->Indices());
}

// A square for an icon on the face: the picture's top row (the texture's first) towards the tip, its
// left on the face's left, as the player holds the remote.
std::shared_ptr<Mesh> IconPlane(float size) {
    std::vector<Vertex> vertices = Mesh::Plane(Vec2(size), 1)->Vertices();
    for (Vertex& v : vertices)
        v.uv.y = 1.0f - v.uv.y;
    return std::make_shared<Mesh>(std::move(vertices), Mesh::Plane(Vec2(size), 1)->Indices());
}

std::shared_ptr<Material> Paint(unsigned rgb, float emission = 0.0f) {
    auto material = Material::Create(MathUtil::Hex(rgb));
    material->emission = MathUtil::Hex(rgb) * emission;
    // The multiplication scaled alpha as well; with the default emission of 0 it would have stayed
    // at 0.
    material->emission.a = 1.0f;
    return material;
}

// The position is in the parent's space, so the part follows whatever a clip does to its parent.
GameObject* Part(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, const Vec3& position) {
    GameObject* part = parent.GetScene().CreateObject(name, &parent);
    part->SetLocalPosition(position);
    part->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return part;
}

// Shell and grip share one material and hang below body, which the controller receives as
// bodyHolder. Nose and emitter hang below model and keep their own paint outside that holder.
void BuildBody(GameObject& body, GameObject& model) {
    auto shell = Material::Create(Color(1.0f), "RemoteShell");
    shell->rim = 0.5f;
    Part(body, "Shell",
         InSkinHalf(Mesh::RoundedBox(BODY_SIZE, 0.016f, 4), RemoteSkins::U_BODY_MIN, RemoteSkins::U_BODY_MAX),
         shell, Vec3(0.0f));
    // Sunk into the shell: the grip's top at -0.008 lies above the shell's underside at -0.017, so
    // no gap shows between them.
    Part(body, "Grip",
         InSkinHalf(Mesh::RoundedBox(Vec3(0.11f, 0.02f, 0.15f), 0.01f, 3), RemoteSkins::U_BODY_MIN,
                    RemoteSkins::U_BODY_MAX),
         shell, Vec3(0.0f, -0.018f, -0.07f));
    // A little narrower and taller than the shell, so the two surfaces do not coincide where they
    // overlap.
    Part(model, "Nose", Mesh::RoundedBox(Vec3(BODY_SIZE.x * 0.96f, BODY_SIZE.y * 1.06f, 0.035f), 0.014f, 3),
         Paint(0x26243A, 0.05f), Vec3(0.0f, 0.0f, BODY_SIZE.z * 0.5f - 0.012f));
    Part(model, "Emitter", Mesh::Sphere(0.011f, 14, 10), Paint(0xFF6B6B, 0.9f),
         Vec3(0.0f, 0.004f, TIP_Z - 0.004f));
}

// The cap (first renderer: the one that takes the skin and shows on and off), a coloured collar, the
// icon, and a collider wider than the cap so a thumb finds it.
RemoteButton* BuildButton(GameObject& holder, const ButtonLayout& layout) {
    Scene& scene = holder.GetScene();
    GameObject* button = scene.CreateObject(layout.name(), &holder);
    button->SetLocalPosition(Vec3(layout.at.x, FACE_HEIGHT + 0.004f, layout.at.y));
    auto cap = Material::Create(Color(1.0f), std::string("Cap") + layout.name());
    button->AddComponent<MeshRenderer>(InSkinHalf(Mesh::Cylinder(layout.radius, 0.008f, 28),
                                                  RemoteSkins::U_BUTTON_MIN, RemoteSkins::U_BUTTON_MAX),
                                       cap);
    Part(*button, "Collar", Mesh::Cylinder(layout.radius * 1.24f, 0.006f, 28),
         Paint(layout.entry.color, 0.12f), Vec3(0.0f, -0.002f, 0.0f));
    auto icon = Material::Create(MathUtil::Hex(layout.entry.color), std::string("Icon") + layout.name());
    icon->mainTexture = RemoteIcons::For(layout.index);
    icon->unlit = true;
    icon->transparent = true;
    Part(*button, "Icon", IconPlane(layout.radius * 1.55f), icon, Vec3(0.0f, 0.0046f, 0.0f));
    auto* collider = button->AddComponent<BoxCollider>(Vec3(TAP_WIDTH, TAP_DEPTH, TAP_LENGTH));
    collider->SetTrigger(true);
    // An entry without its class (the catalogue's test names it) builds a cap that does nothing.
    RemoteButton* remoteButton = layout.entry.add ? layout.entry.add(*button) : nullptr;
    if (auto* skill = dynamic_cast<SkillButton*>(remoteButton)) skill->SetId(layout.entry.skillId);
    if (auto* power = dynamic_cast<PowerButton*>(remoteButton)) {
        GameObject* label = scene.CreateObject("PowerCount", button);
        label->SetLocalPosition(Vec3(0.0f, 0.006f, layout.radius * 2.2f));
        auto* text = label->AddComponent<WorldText>();
        text->SetSize(COUNT_TEXT_PIXELS, glm::length(HAND_POSITION));
        text->SetColor(Color(1.0f));
        power->SetPowerCountText(text);
    }
    return remoteButton;
}

std::shared_ptr<AnimationClip> IdleClip() {
    auto clip = std::make_shared<AnimationClip>(IDLE_CLIP_NAME, IDLE_CLIP_LENGTH, true);
    clip->SetPositionCurve("Model", [](float t) {
        const float a = t * 6.2831853f;
        return Vec3(std::sin(a) * 0.0015f, std::sin(a * 2.0f) * 0.0025f, 0.0f);
    });
    clip->SetRotationCurve(
        "Model", [](float t) { return MathUtil::Euler(std::sin(t * 6.2831853f) * 0.8f, 0.0f, 0.0f); });
    return clip;
}

// The button sinks and springs back while the whole remote gives a small nod.
std::shared_ptr<AnimationClip> PressClip(const ButtonLayout& layout) {
    auto clip = std::make_shared<AnimationClip>(layout.entry.clipName, PRESS_CLIP_LENGTH, false);
    const std::string node = std::string("Model/Buttons/") + layout.name();
    const Vec3 rest(layout.at.x, FACE_HEIGHT + 0.004f, layout.at.y);
    clip->AddPositionKey(node, 0.0f, rest);
    clip->AddPositionKey(node, 0.25f, rest - Vec3(0.0f, PRESS_DIP, 0.0f));
    clip->AddPositionKey(node, 1.0f, rest);
    clip->AddScaleKey(node, 0.0f, Vec3(1.0f));
    clip->AddScaleKey(node, 0.25f, Vec3(1.12f, 0.7f, 1.12f));
    clip->AddScaleKey(node, 1.0f, Vec3(1.0f));
    clip->AddRotationKey("Model", 0.0f, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    clip->AddRotationKey("Model", 0.3f, MathUtil::Euler(5.0f, layout.at.x * 40.0f, 0.0f));
    clip->AddRotationKey("Model", 1.0f, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    clip->AddPositionKey("Model", 0.0f, Vec3(0.0f));
    clip->AddPositionKey("Model", 0.3f, Vec3(0.0f, -0.006f, -0.004f));
    clip->AddPositionKey("Model", 1.0f, Vec3(0.0f));
    return clip;
}

// The ray leaves the tip along its node's -z towards the aim point of the resting view, whatever the
// camera's pose while the remote is built.
GameObject* BuildRay(GameObject& model, GameObject& camera, RemoteController::Setup& setup) {
    Scene& scene = model.GetScene();
    GameObject* ray = scene.CreateObject("Ray", &model);
    ray->SetLocalPosition(Vec3(0.0f, 0.004f, TIP_Z));
    ray->LookAt(camera.TransformPoint(RemoteBuilder::AimPointInView()), camera.Up());
    ray->SetLocalRotation(ray->LocalRotation() * MathUtil::Euler(0.0f, 180.0f, 0.0f));
    GameObject* beamNode = scene.CreateObject("Beam", ray);
    beamNode->SetLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    auto* beam = beamNode->AddComponent<Beam>();
    beam->width = BEAM_WIDTH;
    // A dark edge just behind the beam as the eye sees it, so a red beam still shows on a red unit.
    const Vec3 eyeOff = camera.Position() - ray->Position();
    const Vec3 along = -ray->Forward();
    const Vec3 away = -glm::normalize(eyeOff - along * glm::dot(eyeOff, along));
    const float behind = (BEAM_EDGE_WIDTH - BEAM_WIDTH) * 0.5f + BEAM_WIDTH * 0.2f;
    GameObject* edgeNode = scene.CreateObject("BeamEdge", ray);
    edgeNode->SetLocalPosition(ray->InverseTransformPoint(ray->Position() + away * behind));
    edgeNode->SetLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    auto* edge = edgeNode->AddComponent<Beam>();
    edge->width = BEAM_EDGE_WIDTH;
    edge->color = BEAM_EDGE_COLOR;
    setup.raycastTrans = ray;
    setup.raycastBeam = beam;
    return ray;
}
// The flash that lights a unit a press has turned: a see-through white sphere, off until then.
GameObject* BuildHitFlash(Scene& scene) {
    GameObject* flash = scene.CreateObject("HitFlash");
    auto material = Material::Create(Color(1.0f, 1.0f, 1.0f, 0.0f), "HitFlash");
    material->unlit = true;
    material->transparent = true;
    flash->AddComponent<MeshRenderer>(Mesh::Sphere(0.5f, 16, 12), material);
    flash->SetActive(false);
    return flash;
}
} // namespace

Vec3 RemoteBuilder::AimPointInView() {
    using namespace FirstPersonView;
    const Vec3 fromEye(0.0f, AIM_HEIGHT - EYE_HEIGHT, AIM_AHEAD);
    return glm::inverse(glm::angleAxis(REST_PITCH * MathUtil::DEG2RAD, Vec3(1, 0, 0))) * fromEye;
}

RemoteController* RemoteBuilder::Build(GameObject& camera) {
    Scene& scene = camera.GetScene();
    Scene::BuildScope build(scene);
    GameObject* root = scene.CreateObject("Remote", &camera);
    root->SetLocalPosition(HAND_POSITION);
    root->SetLocalEulerAngles(HAND_TILT);
    root->SetLocalScale(Vec3(HAND_SCALE));
    GameObject* model = scene.CreateObject("Model", root);
    GameObject* body = scene.CreateObject("Body", model);
    BuildBody(*body, *model);
    GameObject* buttons = scene.CreateObject("Buttons", model);

    RemoteController::Setup setup;
    for (const ButtonLayout& layout : Face())
        BuildButton(*buttons, layout);
    auto* animator = root->AddComponent<Animator>();
    setup.listOfAnimation = ListOfAnimation();
    for (const RemoteAnimation& animation : setup.listOfAnimation)
        animator->AddState(animation.animationClip->Name(), animation.animationClip);
    setup.animator = animator;
    setup.bodyHolder = body;
    setup.buttonHolder = buttons;
    setup.raycastLength = BEAM_LENGTH;
    setup.mask = 1 << UnitLayer::MONTER_LAYER;
    BuildRay(*model, camera, setup);
    setup.feedback = root->AddComponent<RemoteFeedback>();
    setup.feedback->Configure(setup.raycastBeam, BuildHitFlash(scene));
    auto* remote = root->AddComponent<RemoteController>();
    remote->Configure(std::move(setup));
    AimMarker::Build(*remote);
    return remote;
}

std::vector<RemoteAnimation> RemoteBuilder::ListOfAnimation() {
    std::vector<RemoteAnimation> list;
    list.push_back({RemoteAnimationName::Idle, IdleClip()});
    for (const ButtonLayout& layout : Face())
        list.push_back({layout.entry.press, PressClip(layout)});
    return list;
}

std::vector<RemoteAnimationName> RemoteBuilder::ButtonAnimations() {
    std::vector<RemoteAnimationName> names;
    for (const ButtonEntry& entry : ButtonCatalogue::ENTRIES)
        names.push_back(entry.press);
    return names;
}

std::vector<std::string> RemoteBuilder::ButtonNames() {
    std::vector<std::string> names;
    for (const ButtonEntry& entry : ButtonCatalogue::ENTRIES)
        names.push_back(entry.name);
    return names;
}

std::vector<int> RemoteBuilder::SkillIds() {
    std::vector<int> ids;
    for (const ButtonEntry& entry : ButtonCatalogue::ENTRIES)
        if (entry.IsSkill()) ids.push_back(entry.skillId);
    return ids;
}

// Null means the camera was not found and SetRemote was not called, so a caller must check before
// using the result.
RemoteController* RemoteBuilder::HandTo(PlayerController& player) {
    GameObject* camera = player.Object().FindDeep("Main Camera");
    if (!camera) {
        Log::Info("Remote: the player has no \"Main Camera\"; it holds no remote");
        return nullptr;
    }
    RemoteController* remote = Build(*camera);
    player.SetRemote(remote);
    return remote;
}
