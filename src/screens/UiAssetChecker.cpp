/*
 * Checks the atlas index and its picture, then each baked font, and reports what it finds to the
 * shared ContentChecker, going on after a fault where it can. The index is checked field by field
 * so that each message names its place; only an index without faults goes on to a real SpriteAtlas
 * load, which tests the picture itself. The fonts are checked whatever came of the atlas.
 */
#include "screens/UiAssetChecker.h"

#include "game/ContentChecker.h"
#include "platform/DataFolder.h"
#include "platform/Font.h"
#include "platform/JsonText.h"
#include "platform/SpriteAtlas.h"

#include <optional>
#include <string>

namespace {
const char* INDEX = "ui/atlas.json";
constexpr int MAX_SIDE = 4096; // what a phone's GPU holds, and what the game reads

// A missing key gives the same empty result as a bad value, so callers need one test and one
// message for both.
std::optional<int> Whole(const nlohmann::json& object, const char* key, int lowest, int highest) {
    auto it = object.find(key);
    return it == object.end() ? std::nullopt : JsonText::WholeWithin(*it, lowest, highest);
}

void CheckSprites(ContentChecker& checker, const nlohmann::json& sprites, int width, int height) {
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
        const std::string field = "sprites." + it.key();
        if (!it->is_object()) {
            checker.Error(INDEX, field, "must be an object");
            continue;
        }
        auto x = Whole(*it, "x", 0, width), y = Whole(*it, "y", 0, height);
        auto w = Whole(*it, "w", 1, width), h = Whole(*it, "h", 1, height);
        // The single ranges are not enough: in a picture 100 wide, x 60 and w 50 both pass, but 60
        // + 50 = 110 crosses the edge. Sides of at most 4096 keep these sums far from overflow.
        if (!x || !y || !w || !h || *x + *w > width || *y + *h > height)
            checker.Error(INDEX, field, "x, y, w and h must be whole numbers that keep the sprite inside the " +
                                            std::to_string(width) + " x " + std::to_string(height) + " picture");
    }
}

void CheckAtlas(ContentChecker& checker) {
    // The checker may already hold faults from other checks, so only a rise above this count marks
    // the atlas as faulty.
    const size_t faultsBefore = checker.Errors().size();
    auto doc = checker.ReadJson(INDEX);
    if (!doc) return;
    if (!doc->is_object()) return checker.Error(INDEX, "(file)", "must be a JSON object");
    auto width = Whole(*doc, "width", 1, MAX_SIDE), height = Whole(*doc, "height", 1, MAX_SIDE);
    if (!width) checker.Error(INDEX, "width", "must be a whole number from 1 to 4096");
    if (!height) checker.Error(INDEX, "height", "must be a whole number from 1 to 4096");
    auto image = doc->find("image");
    // A missing or non-text image falls back to the default name, and the file test below then
    // applies to that name.
    std::string picture = image != doc->end() && image->is_string() ? image->get<std::string>() : "atlas.texture";
    if (!ContentFolder::StaysInside(picture) || !checker.FileExists("ui/" + picture))
        checker.Error(INDEX, "image", "\"" + picture + "\" is no file beside the index");
    auto sprites = doc->find("sprites");
    if (sprites == doc->end() || !sprites->is_object() || sprites->empty())
        checker.Error(INDEX, "sprites", "must be an object of named sprites");
    else if (width && height)
        CheckSprites(checker, *sprites, *width, *height);
    if (checker.Errors().size() != faultsBefore) return;
    SpriteAtlas atlas;
    if (!atlas.Load(checker.Path(INDEX), ""))
        checker.Error("ui/" + picture, "(file)", atlas.Problem().empty() ? "is no texture of the indexed size" : atlas.Problem());
}

// Each baked font (an index fonts/NAME.json beside its atlas) is read with the game's own limits, atlas
// and all, as a label would draw it.
void CheckFonts(ContentChecker& checker) {
    for (const std::string& name : checker.Stems("fonts", ".json")) {
        const std::string file = "fonts/" + name + ".json";
        Font font;
        std::string problem;
        if (!font.Load(checker.Path(file), &problem))
            checker.Error(file, "(file)", problem);
        else if (!font.EnsureAtlas(&problem))
            checker.Error(file, "atlas", problem);
    }
    // The game's labels need its own font.
    if (!checker.FileExists("fonts/Comfortaa-Bold.json"))
        checker.Error("fonts/Comfortaa-Bold.json", "(file)", "is missing: the labels have no font");
}
} // namespace

void UiAssetChecker::CheckAll(ContentChecker& checker) {
    CheckAtlas(checker);
    CheckFonts(checker);
}
