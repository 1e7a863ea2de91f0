// The shop's skin previews: the game's own remote model in each skin of content/data/ShopSO.json,
// drawn by SkinPreview with the colours of content/data/RemoteSkins.json.
#include "Catalogue.h"

#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Time.h"
#include "remote/SkinPreview.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace {
struct PreviewJob {
    std::string sprite;
    std::string texture;
};

std::vector<PreviewJob> ReadSkins(const std::string& contentDir) {
    std::vector<PreviewJob> jobs;
    const auto text = Files::ReadText(contentDir + "/data/ShopSO.json");
    const nlohmann::json shop = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!shop.is_object() || !shop.contains("listOfSkin") || !shop["listOfSkin"].is_array()) {
        std::fprintf(stderr, "spritegen: %s/data/ShopSO.json has no skin list; no skin previews\n", contentDir.c_str());
        return jobs;
    }
    for (const nlohmann::json& skin : shop["listOfSkin"]) {
        if (!skin.is_object()) continue;
        const nlohmann::json preview = skin.value("imagePreview", nlohmann::json());
        const nlohmann::json texture = skin.value("texture", nlohmann::json());
        if (preview.is_string() && texture.is_string())
            jobs.push_back({preview.get<std::string>(), texture.get<std::string>()});
    }
    return jobs;
}
} // namespace

void AddSkinPreviews(std::vector<SpriteRecipe>& out, const std::string& contentDir) {
    ContentFolder::Init(contentDir);
    // The remote is built in a scene of its own, as the game builds it; nothing ever runs a frame. The
    // engine goes before the tool exits, while the renderers' lists it leaves are still there.
    SteppedClock clock;
    Engine engine(clock);
    for (const PreviewJob& job : ReadSkins(contentDir)) {
        const std::vector<uint8_t> remote = SkinPreview::Render(engine.GetScene(), job.texture);
        out.push_back({job.sprite, SkinPreview::WIDTH, SkinPreview::HEIGHT, glm::vec4(0.0f),
                       [remote](Painter& p) { p.Stamp(remote); }});
    }
}
