/*
 * Builds the units' effects in code: a small function per effect hangs emitters, and for two of
 * them a turning ring of stars, under a root object it is handed. A table pairs each name with its
 * function, and both the name checks and the template lookup read that table. A lookup binds the
 * function to a tint inside a template and keeps it, so the particles are only set up when the
 * template builds its root. The materials are function statics shared by the effects that use
 * them. Sound waves stay outside the table and are built straight onto a parent object.
 */
#include "units/UnitEffects.h"

#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "units/EffectSpin.h"
#include "units/UnitMeshes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <utility>

namespace {
using MathUtil::Hex;

// Opaque and unlit, made on the first call and then shared. Colours belong in the emitter or the
// renderer's tint, because a change to this material would show in every effect that uses it.
const std::shared_ptr<Material>& Glow() {
    static const auto m = [] {
        auto x = Material::Create(Color(1.0f), "unit effect glow");
        x->unlit = true;
        return x;
    }();
    return m;
}

// Transparent, unlike Glow, so effects whose end colour falls to alpha 0 can fade out: steam goes
// from 0.95 to 0, bubbles from 0.85 to 0.
const std::shared_ptr<Material>& Soft() {
    static const auto m = [] {
        auto x = Material::Create(Color(1.0f), "unit effect soft");
        x->unlit = true;
        x->transparent = true;
        return x;
    }();
    return m;
}

// Left lit, with a rim, for the shapes meant to read as solid bodies: the hearts and the letters.
const std::shared_ptr<Material>& Solid() {
    static const auto m = [] {
        auto x = Material::Create(Color(1.0f), "unit effect solid");
        x->rim = 0.5f;
        return x;
    }();
    return m;
}

// Starts every emitter as a one second loop on its own child of root, with at measured from root.
// An effect that must end has to turn looping off itself, as Poof does.
ParticleSystem* Emitter(GameObject& root, const Vec3& at) {
    GameObject* o = root.GetScene().CreateObject("Particles", &root);
    o->SetLocalPosition(at);
    auto* p = o->AddComponent<ParticleSystem>();
    p->looping = true;
    p->duration = 1.0f;
    return p;
}

// At 7 a second living 0.4 to 0.7 s, about 3 to 5 sparks are in the air at once; rate times
// lifetime gives the load of the other looping effects too.
void Sparks(GameObject& root, const Color&) {
    auto* p = Emitter(root, Vec3(0, 1.1f, 0));
    p->rateOverTime = 7.0f;
    p->startSpeed = FloatRange(1.2f, 2.0f);
    p->startLifetime = FloatRange(0.4f, 0.7f);
    p->startSize = FloatRange(0.08f, 0.14f);
    p->startColor = Hex(0xFF7A1A);
    p->endColor = Hex(0xFFE066);
    p->endSize = 0.2f;
    p->coneAngle = 45.0f;
    p->gravity = 0.3f;
    p->material = Glow();
    p->mesh = UnitMeshes::Star();
}

void Hearts(GameObject& root, const Color&) {
    auto* p = Emitter(root, Vec3(0, 1.0f, 0));
    p->rateOverTime = 3.0f;
    p->startSpeed = FloatRange(0.6f, 0.9f);
    p->startLifetime = FloatRange(1.0f, 1.4f);
    p->startSize = FloatRange(0.22f, 0.3f);
    p->startColor = Hex(0xFF4F9A);
    p->endColor = Hex(0xFFB3D1);
    p->endSize = 0.4f;
    p->coneAngle = 30.0f;
    p->shapeRadius = 0.3f;
    p->mesh = UnitMeshes::Heart();
    p->material = Solid();
}

void Steam(GameObject& root, const Color&) {
    auto* p = Emitter(root, Vec3(0, 1.0f, 0));
    p->rateOverTime = 14.0f;
    p->startSpeed = FloatRange(1.0f, 1.8f);
    p->startLifetime = FloatRange(0.5f, 0.9f);
    p->startSize = FloatRange(0.14f, 0.22f);
    p->startColor = Color(1.0f, 1.0f, 1.0f, 0.95f);
    p->endColor = Color(1.0f, 0.9f, 0.9f, 0.0f);
    p->endSize = 3.0f;
    p->coneAngle = 30.0f;
    p->shapeRadius = 0.35f;
    p->mesh = UnitMeshes::Puff();
    p->material = Soft();
}

// The four stars are children of one ring, so a single spin carries them all round; at 200 degrees
// a second a turn takes 1.8 s.
void Stars(GameObject& root, const Color&) {
    GameObject* ring = root.GetScene().CreateObject("StarRing", &root);
    ring->SetLocalPosition(Vec3(0, 1.2f, 0));
    ring->AddComponent<EffectSpin>()->degreesPerSecond = 200.0f;
    for (int i = 0; i < 4; ++i) {
        GameObject* star = root.GetScene().CreateObject("Star", ring);
        // Quarter turns: i = 1 gives a = PI / 2, which puts that star at (0, 0, 0.55).
        float a = MathUtil::PI * 0.5f * i;
        star->SetLocalPosition(Vec3(std::cos(a) * 0.55f, 0.0f, std::sin(a) * 0.55f));
        star->SetLocalScale(Vec3(0.32f));
        // Each star gets a material of its own since the emission is set on it; setting it on the
        // shared glow would light the other effects as well.
        auto m = Material::Create(Hex(0xFFD60A), "stun star");
        m->emission = Hex(0x7A5A00);
        star->AddComponent<MeshRenderer>(UnitMeshes::Star(), m);
    }
    // Hung on root and not on the ring, so this emitter does not turn with the stars.
    auto* p = Emitter(root, Vec3(0, 1.2f, 0));
    p->rateOverTime = 5.0f;
    p->startSpeed = FloatRange(0.3f, 0.6f);
    p->startLifetime = 0.6f;
    p->startSize = 0.08f;
    p->startColor = Hex(0xFFF3A3);
    p->endSize = 0.1f;
    p->coneAngle = 180.0f;
    p->shapeRadius = 0.5f;
    p->material = Glow();
}

void Bubbles(GameObject& root, const Color&) {
    auto* p = Emitter(root, Vec3(0, 0.9f, 0));
    p->rateOverTime = 2.5f;
    p->startSpeed = FloatRange(0.4f, 0.7f);
    p->startLifetime = FloatRange(1.2f, 1.8f);
    p->startSize = FloatRange(0.1f, 0.18f);
    p->startColor = Color(0.75f, 1.0f, 0.9f, 0.85f);
    p->endColor = Color(0.85f, 0.95f, 1.0f, 0.0f);
    p->endSize = 1.6f;
    p->coneAngle = 35.0f;
    p->shapeRadius = 0.4f;
    p->mesh = UnitMeshes::Puff();
    p->material = Soft();
}

void Zzz(GameObject& root, const Color&) {
    auto* p = Emitter(root, Vec3(0.25f, 1.1f, 0));
    p->rateOverTime = 1.6f;
    p->startSpeed = FloatRange(0.35f, 0.5f);
    p->startLifetime = 2.0f;
    p->startSize = 0.3f;
    p->startColor = Hex(0x3D4BFF);
    p->endColor = Hex(0x9FB0FF);
    p->endSize = 1.7f;
    p->coneAngle = 20.0f;
    p->mesh = UnitMeshes::LetterZ();
    p->material = Solid();
}

// The one builder that uses its tint. Both emitters are non-looping and fire a single burst at
// time 0, 26 puffs and 12 stars, so the effect runs out by itself.
void Poof(GameObject& root, const Color& tint) {
    auto* puffs = Emitter(root, Vec3(0));
    puffs->looping = false;
    puffs->bursts = {{0.0f, 26}};
    puffs->startSpeed = FloatRange(1.5f, 3.5f);
    puffs->startLifetime = FloatRange(0.45f, 0.8f);
    puffs->startSize = FloatRange(0.2f, 0.35f);
    // Takes the tint's red, green and blue but sets alpha to 1, so a see-through body colour still
    // starts with full puffs that then fade to clear white.
    puffs->startColor = Color(glm::vec3(tint), 1.0f);
    puffs->endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    puffs->endSize = 0.2f;
    puffs->coneAngle = 180.0f;
    puffs->mesh = UnitMeshes::Puff();
    puffs->material = Soft();
    auto* stars = Emitter(root, Vec3(0));
    stars->looping = false;
    stars->bursts = {{0.0f, 12}};
    stars->startSpeed = FloatRange(3.0f, 5.0f);
    stars->startLifetime = 0.6f;
    stars->startSize = 0.2f;
    stars->startColor = Hex(0xFFE066);
    stars->endSize = 0.3f;
    stars->coneAngle = 180.0f;
    stars->gravity = 0.6f;
    stars->mesh = UnitMeshes::Star();
    stars->material = Glow();
}

void Summon(GameObject& root, const Color&) {
    GameObject* ring = root.GetScene().CreateObject("SummonRing", &root);
    ring->SetLocalPosition(Vec3(0, 0.05f, 0));
    ring->AddComponent<EffectSpin>()->degreesPerSecond = 240.0f;
    for (int i = 0; i < 6; ++i) {
        GameObject* star = root.GetScene().CreateObject("Sparkle", ring);
        // Sixth turns: i = 1 gives a = PI / 3, which is about (0.45, 0, 0.78).
        float a = MathUtil::PI * i / 3.0f;
        star->SetLocalPosition(Vec3(std::cos(a) * 0.9f, 0.0f, std::sin(a) * 0.9f));
        star->SetLocalScale(Vec3(0.3f));
        // Coloured through the renderer's tint, so the six sparkles can share the glow material
        // instead of having one each as the stun stars do.
        star->AddComponent<MeshRenderer>(UnitMeshes::Star(), Glow())->SetTint(Hex(0xC77DFF));
    }
    auto* p = Emitter(root, Vec3(0, 0.1f, 0));
    p->rateOverTime = 24.0f;
    p->startSpeed = FloatRange(1.5f, 2.5f);
    p->startLifetime = 0.7f;
    p->startSize = FloatRange(0.08f, 0.16f);
    p->startColor = Hex(0xB14EFF);
    p->endColor = Hex(0xFFD6FF);
    p->endSize = 0.2f;
    p->coneAngle = 15.0f;
    p->shapeRadius = 0.8f;
    p->material = Glow();
}

// Every builder has this one signature so that the table can hold them all; those with fixed
// colours leave the tint unnamed.
struct Effect {
    const char* name;
    void (*build)(GameObject&, const Color&);
};

// A new effect needs its builder and a row here; Names, Knows and Get then find it, and look files
// may name it.
const Effect EFFECTS[] = {{"sparks", Sparks},   {"hearts", Hearts}, {"steam", Steam}, {"stars", Stars},
                          {"bubbles", Bubbles}, {"zzz", Zzz},       {"poof", Poof},   {"summon", Summon}};
} // namespace

const std::vector<std::string>& UnitEffects::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Effect& e : EFFECTS)
            out.emplace_back(e.name);
        return out;
    }();
    return names;
}

// Exact match: "Sparks" is unknown, and so is an empty name.
bool UnitEffects::Knows(const std::string& name) {
    const auto& n = Names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

Template UnitEffects::Get(const std::string& name, const Color& tint) {
    // One template per name and tint, so every unit of a look asks the effect pool for the same kind.
    static std::map<std::pair<std::string, std::array<float, 4>>, Template> made;
    // The tint joins the key as four floats, which std::map can order. They compare exactly, so
    // tints that differ only slightly, or only in alpha, each get their own kept template.
    const auto key = std::make_pair(name, std::array<float, 4>{tint.r, tint.g, tint.b, tint.a});
    if (auto it = made.find(key); it != made.end()) return it->second;
    for (const Effect& e : EFFECTS)
        if (name == e.name) {
            // The function pointer and the tint are captured by value because the builder runs
            // after this call has returned.
            auto build = e.build;
            return made[key] =
                       Template("VFX_" + name, [build, tint](GameObject& root) { build(root, tint); });
        }
    // An unknown name is not put in the map.
    return Template();
}

ParticleSystem* UnitEffects::AddSoundWaves(GameObject& parent, const Vec3& localPosition) {
    GameObject* o = parent.GetScene().CreateObject("SoundWaves", &parent);
    o->SetLocalPosition(localPosition);
    // Particles leave along the emitter's +y; the waves go out of the cone, along the unit's +z.
    o->SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    auto* p = o->AddComponent<ParticleSystem>();
    p->looping = true;
    // Silent until the caller plays it.
    p->playOnAwake = false;
    p->rateOverTime = 2.5f;
    p->startSpeed = 1.4f;
    p->startLifetime = 0.8f;
    p->startSize = 0.45f;
    p->startColor = Color(0.35f, 0.9f, 1.0f, 0.85f);
    p->endColor = Color(0.7f, 1.0f, 1.0f, 0.0f);
    p->endSize = 2.2f;
    // With no spread the rings follow one another in a straight line: each travels 1.4 * 0.8 =
    // 1.12 units, a new one leaves every 0.4 s, so about two show at once, 0.56 apart.
    p->coneAngle = 0.0f;
    p->mesh = UnitMeshes::Ring();
    p->material = Soft();
    return p;
}
