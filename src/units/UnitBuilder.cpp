/*
 * Turns a named look into a working unit under a root object. Build reads the look's assets, makes
 * the body, parts, face holder, effect holder and collider, then either hands over to BuildBoss or
 * adds a rigid body, an animator and the Enemy subclass with its Setup. Build and UnitTemplate
 * lean on each other: a template's builder calls Build, and building a summoner asks UnitTemplate
 * for the unit it summons. Meshes and templates are kept in static stores, so units built later
 * reuse them.
 */
#include "units/UnitBuilder.h"

#include "game/UnitLayer.h"
#include "game/UnitTag.h"
#include "platform/Animator.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "units/Boss.h"
#include "units/FlyEnemy.h"
#include "units/GroundEnemy.h"
#include "units/SpeakerEnemy.h"
#include "units/SummonerEnemy.h"
#include "units/UnitEffects.h"
#include "units/UnitLooks.h"
#include "units/UnitMeshes.h"

#include <algorithm>
#include <map>

namespace {
std::shared_ptr<Mesh> MeshOf(const std::string& kind) {
    // One mesh per kind for the whole run. An unknown kind gets a sphere, stored under its own
    // name, so two different unknown names hold two equal spheres.
    static std::map<std::string, std::shared_ptr<Mesh>> meshes;
    auto it = meshes.find(kind);
    if (it != meshes.end()) return it->second;
    std::shared_ptr<Mesh> m;
    if (kind == "capsule")
        m = Mesh::Capsule(0.5f, 1.0f);
    else if (kind == "box")
        m = Mesh::Box(Vec3(1.0f));
    else if (kind == "rounded")
        m = Mesh::RoundedBox(Vec3(1.0f), 0.22f, 4);
    else if (kind == "cylinder")
        m = Mesh::Cylinder(0.5f, 1.0f);
    else if (kind == "cone")
        m = Mesh::Cone(0.5f, 1.0f);
    else if (kind == "torus")
        m = Mesh::Torus(0.5f, 0.15f);
    else
        m = Mesh::Sphere(0.5f, 28, 20);
    meshes[kind] = m;
    return m;
}

// For a wing or foot the returned object is an unscaled pivot and the mesh sits on a child; for
// other parts both are the same object.
GameObject* AddPart(GameObject& parent, const UnitLookPart& part, std::shared_ptr<Material> material) {
    GameObject* o = parent.GetScene().CreateObject(part.name.empty() ? "Part" : part.name, &parent);
    o->SetLocalPosition(part.position);
    o->SetLocalEulerAngles(part.euler);
    GameObject* shape = o;
    if (part.role == "wing" || part.role == "foot") {
        // The limb turns about its own root; the shape hangs off it.
        shape = parent.GetScene().CreateObject("Shape", o);
        // A wing's shape moves outward by half its width, so a mesh one unit wide has its inner
        // edge on the pivot. At x = 0.3 with size.x = 0.4 the shift is +0.2, at x = -0.3 it is
        // -0.2; x = 0 counts as the negative side.
        shape->SetLocalPosition(
            part.role == "wing" ? Vec3(part.position.x > 0 ? part.size.x * 0.5f : -part.size.x * 0.5f, 0, 0)
                                : Vec3(0.0f));
    }
    // Scaling the shape and not the pivot keeps the wing offset above in the parent's units.
    shape->SetLocalScale(part.size);
    shape->AddComponent<MeshRenderer>(MeshOf(part.mesh), std::move(material));
    return o;
}

Enemy* AddVariant(GameObject& root, UnitVariant variant) {
    switch (variant) {
    case UnitVariant::Fly:
        return root.AddComponent<FlyEnemy>();
    case UnitVariant::Speaker:
        return root.AddComponent<SpeakerEnemy>();
    case UnitVariant::Summoner:
        return root.AddComponent<SummonerEnemy>();
    case UnitVariant::Ground:
    // Build returns through BuildBoss before it gets here with a boss, so this case only completes
    // the switch.
    case UnitVariant::Boss:
        break;
    }
    return root.AddComponent<GroundEnemy>();
}

// Boss never comes out of a look's variant name; it has to be asked for through UnitOptions.
// Unknown names walk as Ground.
UnitVariant VariantOf(const std::string& name) {
    if (name == "fly") return UnitVariant::Fly;
    if (name == "speaker") return UnitVariant::Speaker;
    if (name == "summoner") return UnitVariant::Summoner;
    return UnitVariant::Ground;
}

float SettingFloat(const nlohmann::json& settings, const char* key, float fallback);
// The looks a boss summons: its level's list, or the plain walker and the flyer.
std::vector<std::string> BossSummons(const nlohmann::json& settings) {
    // Entries that are not strings are skipped, and the fallback applies only if none is left:
    // ["blob", 3] gives just blob, while [] gives both defaults.
    std::vector<std::string> looks;
    if (settings.is_object() && settings.contains("summons") && settings["summons"].is_array())
        for (const auto& name : settings["summons"])
            if (name.is_string()) looks.push_back(name.get<std::string>());
    if (looks.empty()) looks = {"blob", "flyer"};
    return looks;
}

// The boss stands where it is put: a static body that allied units run into, showing its hostile look.
template <class FaceFor>
void BuildBoss(GameObject& root, const UnitLookAssets& assets, const UnitOptions& options, FaceFor& faceFor) {
    const UnitLook& look = assets.look;
    // Replaces the layer and tag that Build has already put on the root.
    root.SetLayer(UnitLayer::BOSS_LAYER);
    root.SetTag("Untagged");
    auto* animator = root.AddComponent<Animator>();
    std::vector<EnemyAnimation> animations;
    // Clips are matched to animations by index, so assets.clips must be at least as long as
    // look.animations and in the same order.
    for (size_t i = 0; i < look.animations.size(); ++i) {
        animator->AddState(assets.clips[i]->Name(), assets.clips[i]);
        animations.push_back({look.animations[i].name, assets.clips[i]});
    }
    std::vector<Template> summons;
    std::vector<Template> secondHand;
    for (const std::string& name : BossSummons(options.settings)) {
        summons.push_back(UnitBuilder::UnitTemplate(name, UnitBuilder::LookVariant(name)));
        // A summoned summoner brings in units of its own, so their templates are passed to the
        // boss as well. This looks one step down and does not follow the chain further.
        if (auto summoner = UnitLooks::Get(name);
            summoner && VariantOf(summoner->look.variant) == UnitVariant::Summoner)
            secondHand.push_back(UnitBuilder::UnitTemplate(
                summoner->look.summonUnit, UnitBuilder::LookVariant(summoner->look.summonUnit)));
    }
    const UnitLookState* hostile = look.FindState(EnemyStateEnum::Enemy);
    auto* boss = root.AddComponent<Boss>();
    boss->SetSecondHandSummons(std::move(secondHand));
    // Health is read as a number and cut to a whole one: 99.9 becomes 99.
    boss->Configure(animator, static_cast<int>(SettingFloat(options.settings, "health", 100.0f)),
                    SettingFloat(options.settings, "timeBtwSummon", 3.0f),
                    UnitEffects::Get(look.death, hostile ? hostile->color : Color(1.0f)),
                    std::move(animations), std::move(summons));
    // The boss's own size serves as the fallback, so a level without this setting leaves it
    // unchanged.
    boss->SetEnemySize(SettingFloat(options.settings, "enemySize", boss->EnemySize()));
    if (!hostile) return;
    // faceFor makes faces switched off, so the one face a boss wears must be switched on here.
    faceFor(hostile->face)->SetActive(true);
    if (hostile->vfx.empty()) return;
    if (GameObject* holder = root.FindChild("VFXHolder"))
        root.GetScene().Instantiate(UnitEffects::Get(hostile->vfx), holder);
}

// The key is checked before it is read because a const json object must not be indexed with a
// missing key. A wrong type, such as the string "5", gives the fallback; ranges are not checked.
float SettingFloat(const nlohmann::json& settings, const char* key, float fallback) {
    if (settings.is_object() && settings.contains(key) && settings[key].is_number())
        return settings[key].get<float>();
    return fallback;
}
} // namespace

UnitVariant UnitBuilder::LookVariant(const std::string& lookName) {
    auto assets = UnitLooks::Get(lookName);
    // A look that cannot be read counts as Ground here; Build then returns null for it.
    return assets ? VariantOf(assets->look.variant) : UnitVariant::Ground;
}

Template UnitBuilder::UnitTemplate(const std::string& lookName, UnitVariant variant) {
    // One template per look and variant, so that every summoner of a kind draws on the same stock of
    // copies made ahead (Scene::Stock); a summoner's own build asks for its template without a copy.
    struct Made {
        std::string look;
        UnitVariant variant;
        Template unit;
    };
    static std::vector<Made> made;
    for (const Made& m : made)
        if (m.variant == variant && m.look == lookName) return m.unit;
    // The lambda copies the name and variant because it can run after the caller's string is gone.
    // Options left at their defaults give state 0, awake, room 1.
    made.push_back({lookName, variant, Template("Unit_" + lookName, [lookName, variant](GameObject& root) {
                        UnitOptions options;
                        options.variant = variant;
                        Build(root, lookName, options);
                    })});
    return made.back().unit;
}

// Null has two meanings: the look could not be read and root is untouched, or a boss was built,
// which has no Enemy component.
Enemy* UnitBuilder::Build(GameObject& root, const std::string& lookName, const UnitOptions& options) {
    auto assets = UnitLooks::Get(lookName);
    if (!assets) return nullptr;
    const UnitLook& look = assets->look;
    Scene& scene = root.GetScene();
    bool hostile = options.state == 0 || options.state == 2;
    root.SetLayer(UnitLayer::MONTER_LAYER);
    // Only an awake Enemy (0) or Angry (2) unit gets the enemy tag; an Angry unit that starts
    // asleep does not.
    root.SetTag(hostile && !options.asleep ? UnitTag::ENEMY_TAG : UnitTag::NOT_ENEMY_TAG);

    GameObject* body = scene.CreateObject("Body", &root);
    // The skin is a sibling of the parts, not their parent, so the body's size does not stretch
    // the limbs or the face.
    GameObject* skin = scene.CreateObject("Skin", body);
    skin->SetLocalPosition(look.body.position);
    skin->SetLocalEulerAngles(look.body.euler);
    skin->SetLocalScale(look.body.size);
    auto initial = static_cast<EnemyStateEnum>(std::clamp(options.state, 0, 4));
    std::shared_ptr<Material> firstMaterial =
        assets->stateMaterials.empty() ? nullptr : assets->stateMaterials[0];
    // stateMaterials runs parallel to look.states. A look without the initial state keeps the
    // first material, and one with no materials at all leaves the skin untinted.
    for (size_t i = 0; i < look.states.size(); ++i)
        if (look.states[i].state == initial) firstMaterial = assets->stateMaterials[i];
    // Every body of the look shares one material, tinted with its state's colour: drawn in one call.
    auto* skinRenderer = skin->AddComponent<MeshRenderer>(MeshOf(look.body.mesh), assets->bodyMaterial);
    if (firstMaterial) skinRenderer->SetTint(firstMaterial->color, firstMaterial->emission);
    for (size_t i = 0; i < look.parts.size(); ++i) {
        AddPart(*body, look.parts[i], assets->partMaterials[i]);
    }

    GameObject* faceHolder = scene.CreateObject("FaceHolder", body);
    faceHolder->SetLocalPosition(look.facePosition);
    // One cap mesh serves all faces of this unit, slightly outside the look's radius: 0.5 becomes
    // 0.515.
    auto cap = UnitMeshes::FaceCap(look.faceRadius + 0.015f, look.faceSize.x, look.faceSize.y);
    std::map<std::string, GameObject*> faces;
    // Makes each face style once, switched off, so states that name the same style share one
    // object. It refers to Build's locals and must not outlive this call.
    auto faceFor = [&](const std::string& style) {
        auto it = faces.find(style);
        if (it != faces.end()) return it->second;
        GameObject* f = scene.CreateObject("Face_" + style, faceHolder);
        f->AddComponent<MeshRenderer>(cap, UnitLooks::FaceMaterial(style));
        f->SetActive(false);
        faces[style] = f;
        return f;
    };
    GameObject* vfxHolder = scene.CreateObject("VFXHolder", &root);
    vfxHolder->SetLocalPosition(look.vfxHolder);

    auto* collider = root.AddComponent<CapsuleCollider>(look.colliderRadius, look.colliderHeight);
    collider->SetCenter(look.colliderCenter);
    // The boss leaves before the Rigidbody is added, but after the collider and VFXHolder, which
    // BuildBoss relies on.
    if (options.variant == UnitVariant::Boss) {
        BuildBoss(root, *assets, options, faceFor);
        return nullptr;
    }
    auto* rigidbody = root.AddComponent<Rigidbody>();
    rigidbody->SetMass(look.mass);
    // Collisions may push the unit but cannot tip it over.
    rigidbody->SetConstraints(Rigidbody::FREEZE_ROTATION);
    auto* animator = root.AddComponent<Animator>();
    for (const auto& clip : assets->clips)
        animator->AddState(clip->Name(), clip);

    Enemy::Setup setup;
    setup.animator = animator;
    setup.skinMeshBody = skinRenderer;
    setup.faceHolder = faceHolder;
    setup.rigidBody = rigidbody;
    setup.vfxHolder = vfxHolder;
    const UnitLookState* enemyLook = look.FindState(EnemyStateEnum::Enemy);
    // The death effect takes the hostile state's colour whatever state the unit starts in, or
    // white if the look has no such state.
    setup.vfxDead = UnitEffects::Get(look.death, enemyLook ? enemyLook->color : Color(1.0f));
    setup.roomId = options.room;
    setup.currentState = initial;
    setup.currentSpeed = look.speed;
    setup.rotateSpeed = look.rotateSpeed;
    setup.damageAttack = look.damageAttack;
    setup.isSleep = options.asleep;
    // Going through faceFor lets the sleep face share its object with a state of the same style.
    setup.sleepFaceGO = faceFor(look.sleepFace);
    setup.sleepMaterial = assets->sleepMaterial;
    setup.sleepVFX = UnitEffects::Get(look.sleepVfx);
    // Each record joins a look state with its face object, its material at the same index and its
    // effect; isHaveVFX is false when the look names no effect.
    for (size_t i = 0; i < look.states.size(); ++i) {
        const UnitLookState& s = look.states[i];
        EnemyState record;
        record.state = s.state;
        record.speed = s.speed;
        record.faceGO = faceFor(s.face);
        record.animationName = s.animation;
        record.material = assets->stateMaterials[i];
        record.isHaveVFX = !s.vfx.empty();
        record.vfx = UnitEffects::Get(s.vfx);
        setup.listOfState.push_back(record);
    }
    for (size_t i = 0; i < look.animations.size(); ++i)
        setup.listOfAnimation.push_back({look.animations[i].name, assets->clips[i]});

    Enemy* enemy = AddVariant(root, options.variant);
    // Setup is moved from here and must not be read afterwards; what only one variant needs is set
    // below, on the finished component.
    enemy->Configure(std::move(setup));
    if (auto* summoner = dynamic_cast<SummonerEnemy*>(enemy)) {
        // A level's interval wins over the look's: 5 in the settings and 3 in the look gives 5.
        float interval = SettingFloat(options.settings, "timeBtwSummon", look.timeBtwSummon);
        summoner->SetSummoning(interval, UnitTemplate(look.summonUnit, LookVariant(look.summonUnit)),
                               UnitEffects::Get(look.summonVfx));
    }
    // The waves hang from the body, at a default offset when the look gives none.
    if (auto* speaker = dynamic_cast<SpeakerEnemy*>(enemy))
        speaker->SetSoundVFX(
            UnitEffects::AddSoundWaves(*body, look.soundWaves.value_or(Vec3(0, 0.5f, 0.5f))));
    return enemy;
}
