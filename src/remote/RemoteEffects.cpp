/*
 * Builds the skills' effects from simple meshes, painted materials and particle systems. Each
 * effect's public method wraps one Build function in a named Template, and that function fills the
 * root object it is given with children made through Node and Part. The gift box alone is driven
 * by a keyframed clip, whose tracks find their objects by path, so the names given in BuildGiftBox
 * and the paths in GiftBoxClip have to stay the same.
 */
#include "remote/RemoteEffects.h"

#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "remote/FaceCamera.h"
#include "remote/GiftBoxBehavior.h"
#include "units/EffectSpin.h"

#include <cmath>
#include <vector>

namespace {
constexpr float PI = 3.14159265f;

std::shared_ptr<Material> Paint(unsigned rgb, float emission = 0.0f, float alpha = 1.0f) {
    auto material = Material::Create(MathUtil::Hex(rgb, alpha));
    material->emission = MathUtil::Hex(rgb) * emission;
    // Multiplying the whole colour by the emission scales its alpha as well, so the alpha is put
    // back to 1.
    material->emission.a = 1.0f;
    material->transparent = alpha < 1.0f;
    return material;
}

// Unlit, so the colour does not depend on the scene's lights; as in Paint, only an alpha below 1
// turns transparency on.
std::shared_ptr<Material> Glow(unsigned rgb, float alpha = 1.0f) {
    auto material = Material::Create(MathUtil::Hex(rgb, alpha));
    material->unlit = true;
    material->transparent = alpha < 1.0f;
    return material;
}

GameObject* Part(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, const Vec3& position = Vec3(0.0f)) {
    GameObject* part = parent.GetScene().CreateObject(name, &parent);
    part->SetLocalPosition(position);
    part->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return part;
}

GameObject* Node(GameObject& parent, const char* name, const Vec3& position = Vec3(0.0f)) {
    GameObject* node = parent.GetScene().CreateObject(name, &parent);
    node->SetLocalPosition(position);
    return node;
}

void BuildBlackHole(GameObject& root) {
    root.AddComponent<FaceCamera>();
    GameObject* face = Node(root, "Face");
    // The disc, rings and arms are laid out in the xz plane. A quarter turn about x stands that
    // plane upright, so that FaceCamera on the root can present its flat side.
    face->SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    Part(*face, "Disc", Mesh::Cylinder(0.85f, 0.02f, 40), Paint(0x1A0B38, 0.15f));
    Part(*face, "Rim", Mesh::Torus(0.86f, 0.09f, 40, 12), Glow(0xA070FF));
    GameObject* swirl = Node(*face, "Swirl", Vec3(0.0f, 0.03f, 0.0f));
    // A turn takes about 0.86 s. Spinning this node carries the inner ring and the arms together,
    // while the rim and the core stay still.
    swirl->AddComponent<EffectSpin>()->degreesPerSecond = -420.0f;
    Part(*swirl, "Inner", Mesh::Torus(0.42f, 0.05f, 32, 8), Glow(0xFF6FD8));
    for (int i = 0; i < 3; ++i) {
        const float a = 2.0f * PI * i / 3.0f;
        GameObject* arm = Part(*swirl, "Arm", Mesh::Sphere(0.5f, 12, 8), Glow(0xD9B8FF),
                               Vec3(std::cos(a) * 0.62f, 0.0f, std::sin(a) * 0.62f));
        arm->SetLocalScale(Vec3(0.12f, 0.05f, 0.32f));
        // Turning by -a lays the arm's long z axis along the circle: at a = 90 degrees the arm
        // sits on +z and its length points along -x.
        arm->SetLocalEulerAngles(Vec3(0.0f, -a * 180.0f / PI, 0.0f));
    }
    GameObject* core = Part(*face, "Core", Mesh::Sphere(0.5f, 16, 12), Paint(0x05020F));
    core->SetLocalScale(Vec3(0.35f, 0.05f, 0.35f));
}

} // namespace

std::shared_ptr<AnimationClip> RemoteEffects::GiftBoxClip() {
    auto clip = std::make_shared<AnimationClip>("gift_wrap", RemoteEffects::GIFT_BOX_CLIP_LENGTH, false);
    clip->AddScaleKey("Gift/Box", 0.0f, Vec3(1.05f, 0.0f, 1.05f));
    clip->AddScaleKey("Gift/Box", 0.28f, Vec3(1.05f, 1.1f, 1.05f));
    clip->AddScaleKey("Gift/Box", 0.36f, Vec3(1.0f));
    clip->AddPositionKey("Gift/Lid", 0.0f, Vec3(0.0f, 4.0f, 0.0f));
    // Repeats the first key to hold the lid up until the box has nearly settled; without it the
    // lid would start sinking at once.
    clip->AddPositionKey("Gift/Lid", 0.3f, Vec3(0.0f, 4.0f, 0.0f));
    // The resting height follows from the meshes: the lid's underside is at 2.0 + 0.12 - 0.21 =
    // 1.91, level with the top of the ribbons and just above the paper at 1.9. Resizing the box
    // means changing this key too.
    clip->AddPositionKey("Gift/Lid", 0.44f, Vec3(0.0f, 2.0f, 0.0f));
    clip->AddScaleKey("Gift/Lid", 0.44f, Vec3(1.0f));
    clip->AddScaleKey("Gift/Lid", 0.5f, Vec3(1.12f, 0.8f, 1.12f));
    clip->AddScaleKey("Gift/Lid", 0.58f, Vec3(1.0f));
    clip->AddScaleKey("Gift", 0.0f, Vec3(1.0f));
    clip->AddScaleKey("Gift", 0.62f, Vec3(1.0f));
    clip->AddScaleKey("Gift", 0.72f, Vec3(1.12f, 0.88f, 1.12f));
    clip->AddScaleKey("Gift", 0.8f, Vec3(0.95f, 1.1f, 0.95f));
    clip->AddScaleKey("Gift", 1.0f, Vec3(0.0f));
    clip->AddPositionKey("Gift", 0.72f, Vec3(0.0f));
    clip->AddPositionKey("Gift", 0.85f, Vec3(0.0f, 0.8f, 0.0f));
    clip->AddPositionKey("Gift", 1.0f, Vec3(0.0f, 1.2f, 0.0f));
    // The event has to fall after the lid lands at 0.44 and before the gift starts to squash at
    // 0.62, so that whatever answers it happens while the box is closed and still.
    clip->AddEvent(RemoteEffects::GIFT_BOX_BOXED_TIME, GiftBoxBehavior::BOXED_EVENT);
    return clip;
}

namespace {

void BuildGiftBox(GameObject& root) {
    GameObject* gift = Node(root, "Gift");
    GameObject* box = Node(*gift, "Box");
    auto paper = Paint(0xFF5FA2, 0.1f);
    auto ribbon = Paint(0xFFD84D, 0.15f);
    Part(*box, "Paper", Mesh::RoundedBox(Vec3(1.9f, 1.9f, 1.9f), 0.12f), paper, Vec3(0.0f, 0.95f, 0.0f));
    Part(*box, "RibbonX", Mesh::Box(Vec3(0.34f, 1.92f, 1.96f)), ribbon, Vec3(0.0f, 0.95f, 0.0f));
    Part(*box, "RibbonZ", Mesh::Box(Vec3(1.96f, 1.92f, 0.34f)), ribbon, Vec3(0.0f, 0.95f, 0.0f));
    // Starts at the height of the clip's first lid key, so the lid does not jump when the clip
    // takes over.
    GameObject* lid = Node(*gift, "Lid", Vec3(0.0f, 4.0f, 0.0f));
    Part(*lid, "Top", Mesh::RoundedBox(Vec3(2.1f, 0.42f, 2.1f), 0.1f), paper, Vec3(0.0f, 0.12f, 0.0f));
    Part(*lid, "RibbonX", Mesh::Box(Vec3(0.36f, 0.44f, 2.14f)), ribbon, Vec3(0.0f, 0.12f, 0.0f));
    Part(*lid, "RibbonZ", Mesh::Box(Vec3(2.14f, 0.44f, 0.36f)), ribbon, Vec3(0.0f, 0.12f, 0.0f));
    for (int side = -1; side <= 1; side += 2) {
        GameObject* loop =
            Part(*lid, "Bow", Mesh::Torus(0.32f, 0.1f, 20, 8), ribbon, Vec3(0.32f * side, 0.55f, 0.0f));
        loop->SetLocalEulerAngles(Vec3(90.0f, 0.0f, 25.0f * side));
    }
    auto* confetti = Node(root, "Confetti", Vec3(0.0f, 1.4f, 0.0f))->AddComponent<ParticleSystem>();
    confetti->duration = RemoteEffects::GIFT_BOX_CLIP_LENGTH;
    // The burst comes at 0.85 s, while the clip is shrinking the gift between 0.8 and 1.0, so the
    // confetti covers its disappearance. Retiming the clip means moving this as well.
    confetti->bursts = {{0.85f, 40}};
    confetti->coneAngle = 70.0f;
    confetti->startSpeed = FloatRange(3.0f, 6.0f);
    confetti->startSize = FloatRange(0.08f, 0.16f);
    confetti->startLifetime = FloatRange(0.6f, 1.0f);
    confetti->gravity = 0.6f;
    confetti->startColor = MathUtil::Hex(0xFFE066);
    confetti->endColor = MathUtil::Hex(0xFF7AC0);
    auto* animator = root.AddComponent<Animator>();
    animator->AddState("gift_wrap", RemoteEffects::GiftBoxClip());
    root.AddComponent<GiftBoxBehavior>();
}

void BuildFrostbite(GameObject& root) {
    auto* mist = root.AddComponent<ParticleSystem>();
    mist->looping = true;
    mist->rateOverTime = 70.0f;
    mist->shapeRadius = 0.6f;
    mist->coneAngle = 25.0f;
    mist->startSpeed = FloatRange(0.3f, 0.9f);
    mist->startSize = FloatRange(0.08f, 0.18f);
    mist->startLifetime = FloatRange(0.5f, 0.9f);
    mist->startColor = MathUtil::Hex(0xFFFFFF);
    mist->endColor = MathUtil::Hex(0x9BE7FF, 0.0f);
    auto frost = Paint(0xBFF3FF, 0.35f);
    for (int i = 0; i < 9; ++i) {
        const float a = 2.0f * PI * i / 9.0f;
        GameObject* spike = Part(root, "Spike", Mesh::Cone(0.12f, 0.5f, 8), frost,
                                 Vec3(std::cos(a) * 0.62f, 0.2f, std::sin(a) * 0.62f));
        // Tilts each spike 20 degrees away from the centre: at a = 0 it stands on +x and the turn
        // of -20 about z leans its tip towards +x.
        spike->SetLocalEulerAngles(Vec3(std::sin(a) * 20.0f, 0.0f, -std::cos(a) * 20.0f));
    }
}

void BuildIceBlock(GameObject& root) {
    Part(root, "Ice", Mesh::RoundedBox(Vec3(1.4f, 1.45f, 1.4f), 0.12f), Paint(0x8FE1FF, 0.25f, 0.55f),
         Vec3(0.0f, 0.72f, 0.0f));
    // The two streaks lie on the block's -z face: that face is at -0.7, and a streak 0.02 thick
    // centred at -0.71 just touches it from outside, so neither is sunk in the ice.
    Part(root, "Shine", Mesh::Box(Vec3(0.08f, 1.1f, 0.02f)), Glow(0xFFFFFF, 0.7f), Vec3(-0.42f, 0.8f, -0.71f))
        ->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 12.0f));
    Part(root, "Shine", Mesh::Box(Vec3(0.05f, 0.6f, 0.02f)), Glow(0xFFFFFF, 0.6f),
         Vec3(-0.26f, 0.95f, -0.71f))
        ->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 12.0f));
}

void BuildIcePieces(GameObject& root) {
    auto ice = Paint(0xA8EAFF, 0.3f, 0.85f);
    auto mesh = Mesh::Box(Vec3(0.3f, 0.26f, 0.3f));
    for (int y = 0; y < 3; ++y)
        for (int i = 0; i < 4; ++i) {
            // Four shards a quarter turn apart in each of three layers, each layer turned 0.6
            // radians further than the one below. The nearest centres are about 0.52 apart and a
            // shard's diagonal is about 0.50, so no two start out overlapping, however they are
            // tilted.
            const float a = PI * 0.5f * i + y * 0.6f;
            GameObject* piece = Part(root, "Piece", mesh, ice,
                                     Vec3(std::cos(a) * 0.45f, 0.25f + y * 0.45f, std::sin(a) * 0.45f));
            piece->SetLocalEulerAngles(Vec3(17.0f * i, 31.0f * y, 11.0f * (i + y)));
            piece->AddComponent<BoxCollider>(Vec3(0.3f, 0.26f, 0.3f));
            piece->AddComponent<Rigidbody>()->SetMass(0.15f);
        }
}

// Stretches a box along z to the length of the span and centres it on the midpoint, so that once
// turned along the span its ends meet both points. From (0, 10, 0) to (0.5, 8.2, 0.2) it is about
// 1.88 long and centred on (0.25, 9.1, 0.1). The two points must differ, or there is no direction
// to look in.
void Segment(GameObject& parent, const Vec3& from, const Vec3& to, float width,
             std::shared_ptr<Material> material) {
    const float length = glm::length(to - from);
    GameObject* segment =
        Part(parent, "Bolt", Mesh::Box(Vec3(width, width, length)), std::move(material), (from + to) * 0.5f);
    segment->LookAt(segment->Position() + (to - from));
}

void BuildLightning(GameObject& root) {
    const std::vector<Vec3> points = {{0.0f, 10.0f, 0.0f}, {0.5f, 8.2f, 0.2f},   {-0.3f, 6.6f, -0.1f},
                                      {0.45f, 4.9f, 0.1f}, {-0.35f, 3.3f, 0.0f}, {0.25f, 1.9f, -0.15f},
                                      {0.0f, 0.6f, 0.0f}};
    auto core = Glow(0xFFFBE0);
    auto halo = Glow(0xFFE14D, 0.45f);
    // Starts at 1 because each step joins a point to the one before: seven points give six spans.
    // Each span is drawn twice, a thin solid core inside a wider see-through halo.
    for (size_t i = 1; i < points.size(); ++i) {
        Segment(root, points[i - 1], points[i], 0.14f, core);
        Segment(root, points[i - 1], points[i], 0.42f, halo);
    }
    GameObject* flash =
        Part(root, "Flash", Mesh::Sphere(0.5f, 20, 14), Glow(0xFFF2A0, 0.45f), Vec3(0.0f, 0.6f, 0.0f));
    // Scales the sphere of radius 0.5 to a radius of 1.1, centred on the bolt's last point.
    flash->SetLocalScale(Vec3(2.2f));
    auto* sparks = Node(root, "Sparks", Vec3(0.0f, 0.4f, 0.0f))->AddComponent<ParticleSystem>();
    sparks->bursts = {{0.0f, 45}};
    sparks->coneAngle = 80.0f;
    sparks->startSpeed = FloatRange(3.0f, 7.0f);
    sparks->startSize = FloatRange(0.06f, 0.14f);
    sparks->startLifetime = FloatRange(0.3f, 0.6f);
    sparks->gravity = 1.0f;
    sparks->startColor = MathUtil::Hex(0xFFF6B0);
    sparks->endColor = MathUtil::Hex(0xFFB020, 0.0f);
}
} // namespace

Template RemoteEffects::BlackHole() {
    return Template("BlackHoleEffect", BuildBlackHole);
}
Template RemoteEffects::GiftBox() {
    return Template("GiftBoxEffect", BuildGiftBox);
}
Template RemoteEffects::Frostbite() {
    return Template("FrostbiteEffect", BuildFrostbite);
}
Template RemoteEffects::IceBlock() {
    return Template("IceBlockEffect", BuildIceBlock);
}
Template RemoteEffects::IcePieces() {
    return Template("IcePiecesEffect", BuildIcePieces);
}
Template RemoteEffects::Lightning() {
    return Template("LightningEffect", BuildLightning);
}
