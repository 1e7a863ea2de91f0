// spritegen: paints every UI sprite from signed-distance shapes and packs them into content/ui/atlas.texture
// with the index content/ui/atlas.json. The output is deterministic, so the committed atlas can be
// regenerated and compared.
//   spritegen [OUT_DIR] [FONT] [CONTENT_DIR]
//   (defaults: content/ui tools/fonts/Comfortaa-Bold.ttf content, from the repo root)
#include "AtlasPacker.h"
#include "Catalogue.h"

#include "platform/render/TextureFile.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>


namespace {
// OpenGL ES 3 and WebGL 2 promise textures of 2048 a side and no more: the atlas stays within that.
constexpr int ATLAS_MIN_SIDE = 1024;
constexpr int ATLAS_MAX_SIDE = 2048;

// The recipe pointer refers into the recipes vector, which must not grow or move while these
// exist.
struct Painted {
    const SpriteRecipe* recipe;
    std::vector<uint8_t> pixels;
    PackItem item;
};
} // namespace

int main(int argc, char** argv) {
    const std::string outDir = argc > 1 ? argv[1] : "content/ui";
    const std::string fontPath = argc > 2 ? argv[2] : "tools/fonts/Comfortaa-Bold.ttf";
    const std::string contentDir = argc > 3 ? argv[3] : "content";

    std::vector<SpriteRecipe> recipes;
    AddFrames(recipes);
    AddIcons(recipes);
    AddEmblems(recipes);
    AddTitle(recipes, fontPath);
    AddSwitches(recipes);
    AddSkinPreviews(recipes, contentDir);

    std::vector<Painted> painted;
    painted.reserve(recipes.size());
    for (const SpriteRecipe& recipe : recipes) {
        Painter p(recipe.width, recipe.height);
        recipe.paint(p);
        painted.push_back({&recipe, p.Finish(), {recipe.width, recipe.height}});
    }
    std::vector<PackItem*> items;
    for (Painted& p : painted) items.push_back(&p.item);
    const PackedSize size = PackSmallest(items, ATLAS_MIN_SIDE, ATLAS_MAX_SIDE);
    if (size.width == 0) {
        std::fprintf(stderr, "spritegen: the sprites do not fit a %dx%d atlas\n", ATLAS_MAX_SIDE, ATLAS_MAX_SIDE);
        return 1;
    }
    const int width = size.width, height = size.height;

    std::vector<uint8_t> atlas(size_t(width) * height * 4, 0);
    nlohmann::json sprites = nlohmann::json::object();
    for (const Painted& p : painted) {
        const SpriteRecipe& s = *p.recipe;
        for (int row = 0; row < s.height; ++row)
            std::copy(p.pixels.begin() + size_t(row) * s.width * 4, p.pixels.begin() + size_t(row + 1) * s.width * 4,
                      atlas.begin() + (size_t(p.item.position.y + row) * width + p.item.position.x) * 4);
        nlohmann::json entry = {{"x", p.item.position.x}, {"y", p.item.position.y}, {"w", s.width}, {"h", s.height}};
        if (s.border != glm::vec4(0.0f)) entry["border"] = {s.border.x, s.border.y, s.border.z, s.border.w};
        sprites[s.name] = entry;
    }
    const nlohmann::json index = {{"image", "atlas.texture"}, {"width", width}, {"height", height}, {"sprites", sprites}};

    // The game uploads the texels as they stand: no picture to decode at start.
    const std::string picture = outDir + "/atlas.texture";
    std::ofstream file(picture, std::ios::binary);
    file << TextureFile::Encode(atlas.data(), width, height, 4);
    if (!file) {
        std::fprintf(stderr, "spritegen: cannot write %s\n", picture.c_str());
        return 1;
    }
    std::ofstream json(outDir + "/atlas.json");
    json << index.dump(1) << "\n";
    if (!json) {
        std::fprintf(stderr, "spritegen: cannot write %s/atlas.json\n", outDir.c_str());
        return 1;
    }
    std::printf("spritegen: %zu sprites on a %dx%d atlas in %s\n", painted.size(), width, height, outDir.c_str());
    return 0;
}
