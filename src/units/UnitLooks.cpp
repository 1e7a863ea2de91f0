/*
 * Turns look files into shared materials and clips, and keeps them in one cache by name. Get
 * answers from the cache and goes to Load only on a miss; FaceMaterial does the same for face
 * styles. Callers receive the cached objects themselves, so a change made to a material shows
 * wherever it is used.
 */
#include "units/UnitLooks.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "units/FaceArt.h"
#include "units/UnitMotion.h"

namespace {
struct Cache {
    std::map<std::string, std::shared_ptr<const UnitLookAssets>> looks;
    std::map<std::string, std::shared_ptr<Material>> faces;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::shared_ptr<Material> MakeMaterial(const Color& color, const Color& emission, const std::string& name) {
    auto m = Material::Create(color, name);
    m->emission = emission;
    m->rim = 0.45f;
    return m;
}

std::shared_ptr<const UnitLookAssets> Load(const std::string& name) {
    const std::string relative = "units/" + name + ".json";
    auto text = Files::ReadText(ContentFolder::File(relative));
    if (!text) {
        Log::Info("Unit look " + relative + " not found");
        return nullptr;
    }
    nlohmann::json json = JsonText::ParseOrDiscarded(*text);
    if (json.is_discarded()) {
        Log::Info("Unit look " + relative + " is not valid JSON");
        return nullptr;
    }
    std::vector<ContentProblem> problems;
    auto assets = std::make_shared<UnitLookAssets>();
    assets->look = UnitLook::FromJson(name, json, problems);
    // One problem rejects the whole look. Only the first is logged here, while UnitLookChecker
    // reports each one.
    if (!problems.empty()) {
        Log::Info("Unit look " + relative + ": " + problems[0].field + " " + problems[0].message);
        return nullptr;
    }
    const UnitLook& look = assets->look;
    // Materials, clips and parts are appended in record order, so index i in each list belongs to
    // record i of the look.
    for (const UnitLookState& s : look.states)
        assets->stateMaterials.push_back(
            MakeMaterial(s.color, s.emission, name + " " + EnemyStateName(s.state)));
    assets->bodyMaterial = MakeMaterial(Color(1.0f), Color(0.0f, 0.0f, 0.0f, 1.0f), name + " body");
    assets->sleepMaterial = MakeMaterial(look.sleepColor, look.sleepEmission, name + " asleep");
    for (const UnitLookAnimation& a : look.animations)
        assets->clips.push_back(UnitMotion::MakeClip(a, look));
    for (const UnitLookPart& p : look.parts)
        assets->partMaterials.push_back(MakeMaterial(p.color, p.emission, name + " " + p.name));
    return assets;
}
} // namespace

std::shared_ptr<const UnitLookAssets> UnitLooks::Get(const std::string& name) {
    Cache& cache = TheCache();
    auto it = cache.looks.find(name);
    if (it != cache.looks.end()) return it->second;
    auto assets = Load(name);
    // A failed load is stored as null too, so the file is not read again until Clear.
    cache.looks[name] = assets;
    return assets;
}

const char* UnitLooks::DefaultLook(const std::string& variant) {
    if (variant == "fly") return "flyer";
    if (variant == "speaker") return "speaker";
    if (variant == "summoner") return "summoner";
    if (variant == "boss") return "boss";
    // Reached by "ground" and by any name not listed above.
    return "blob";
}

std::shared_ptr<Material> UnitLooks::FaceMaterial(const std::string& style) {
    Cache& cache = TheCache();
    auto it = cache.faces.find(style);
    if (it != cache.faces.end()) return it->second;
    auto m = Material::Create(Color(1.0f), "face " + style);
    m->mainTexture = FaceArt::Draw(style);
    m->transparent = true;
    m->unlit = true;
    cache.faces[style] = m;
    return m;
}

// Drops only the looks; face materials stay cached. Assets that a caller still holds live on
// through its shared pointer, and the next Get of that name reads the file again, so old and new
// copies can exist side by side.
void UnitLooks::Clear() {
    TheCache().looks.clear();
}
