#include "support/EngineTest.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/SpriteAtlas.h"

#include <string>

namespace {
class SpriteAtlasTest : public EngineTest {};

// Every sprite the screens, the remote and the effects ask for by name.
const char* const GAME_SPRITES[] = {
    "white", "circle", "glow", "panel", "panel_dim", "outline",
    "button_green", "button_blue", "button_orange", "button_pink", "button_purple", "button_yellow",
    "button_red", "button_grey", "button_white", "button_circle_blue", "button_circle_green",
    "bar_track", "bar_fill_green", "bar_fill_yellow", "bar_fill_boss",
    "icon_play", "icon_shop", "icon_settings", "icon_survival", "icon_back", "icon_skip", "icon_retry",
    "icon_next", "icon_home", "icon_sound_on", "icon_sound_off", "icon_vibration_on", "icon_vibration_off",
    "icon_lock", "icon_video", "icon_close", "icon_check", "icon_wifi_off", "icon_trophy", "icon_remote",
    "skill_black_hole", "skill_ice_freeze", "skill_lightning", "skill_gift_box",
    "coin", "star", "star_empty", "hand_pointer", "arrow_pointer", "warning", "boss_icon", "lose_face", "confetti", "title",
    "level_progress_1", "level_progress_2", "level_progress_3", "level_progress_4", "level_progress_5",
    "level_progress_6", "level_progress_7",
};
} // namespace

TEST_F(SpriteAtlasTest, TheShippedAtlasNamesEverySpriteTheGameUses) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Load(ContentFolder::File("ui/atlas.json"), ""));
    // Four bytes per pixel, with no padding between rows: 64 x 64 would need 16384 bytes. The
    // texel lookup below relies on this layout.
    ASSERT_EQ(atlas.Pixels().size(), size_t(atlas.Width()) * atlas.Height() * 4);
    for (const char* name : GAME_SPRITES) {
        const Sprite* s = atlas.Get(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GT(s->size.x, 0) << name;
        // Position plus size is the first pixel past the sprite, so touching the edge is allowed:
        // 8 wide at x 56 still fits an atlas 64 wide.
        EXPECT_LE(s->position.x + s->size.x, atlas.Width()) << name;
        EXPECT_LE(s->position.y + s->size.y, atlas.Height()) << name;
    }
    EXPECT_TRUE(atlas.Get("button_blue")->Sliced());
    // The white sprite really is white, so plain-colour quads sample it.
    const Vec2 uv = atlas.WhiteUv();
    // Scales the 0 to 1 coordinates to a whole row and column, then to a byte offset. At uv (0.5,
    // 0.25) in a 64 x 64 atlas, row 16 and column 32 give (16 * 64 + 32) * 4 = 4224.
    const size_t texel = (size_t(uv.y * atlas.Height()) * atlas.Width() + size_t(uv.x * atlas.Width())) * 4;
    EXPECT_EQ(atlas.Pixels()[texel], 255);
    EXPECT_EQ(atlas.Pixels()[texel + 3], 255);
}

TEST_F(SpriteAtlasTest, ABrokenIndexLogsAndKeepsWhatIsSound) {
    const std::string path = DataFolder::File("atlas.json");
    // Null text stands for no file at all, and log is a fragment of the expected line. In the last
    // case "far" spans x 60 to 68 in an atlas 64 wide and "odd" is a number instead of an object;
    // both are dropped, yet the load succeeds.
    const struct {
        const char* text;
        bool loads;
        const char* log;
    } cases[] = {
        {nullptr, false, "missing"},
        {"{\"width\": 64, \"height\": 64, \"sprites\": {\"a\": {\"x\": 0", false, "not readable"},
        {"[1, 2]", false, "not readable"},
        {"{\"width\": 0, \"height\": 64, \"sprites\": {}}", false, "no size"},
        {"{\"width\": 1e300, \"height\": 64, \"sprites\": {}}", false, "no size"},
        {"{\"width\": 64, \"height\": -3e9, \"sprites\": {}}", false, "no size"},
        {"{\"width\": 64, \"height\": 64, \"sprites\": {\"a\": {\"x\": 0, \"y\": 0, \"w\": 8, \"h\": 8},"
         " \"far\": {\"x\": 60, \"y\": 0, \"w\": 8, \"h\": 8}, \"odd\": 5}}",
         true, "outside the atlas"},
    };
    for (const auto& c : cases) {
        // Without this, the case with no file would read whatever stood there before.
        Files::Delete(path);
        if (c.text) {
            ASSERT_TRUE(Files::WriteAtomic(path, c.text));
        }
        SpriteAtlas atlas;
        EXPECT_EQ(atlas.LoadIndex(path), c.loads) << (c.text ? c.text : "no file");
        // Several cases share a fragment, so the count can grow past one as the loop goes on.
        EXPECT_GE(LogLinesWith(c.log), 1) << c.log;
        if (c.loads) {
            EXPECT_TRUE(atlas.Has("a"));
            EXPECT_FALSE(atlas.Has("far"));
            EXPECT_EQ(atlas.Names().size(), 1u);
        }
    }
    SpriteAtlas atlas;
    EXPECT_EQ(atlas.Get("nothing"), nullptr);
    // The repeat is deliberate: the count below proves that the second lookup logs nothing.
    EXPECT_EQ(atlas.Get("nothing"), nullptr);
    EXPECT_EQ(LogLinesWith("UI sprite missing: nothing"), 1) << "a missing sprite is reported once";
}

// The window starts reading the picture ahead, on a worker thread; what it hands over must be exactly
// what loading on first use gives, failures and their log lines included.
TEST_F(SpriteAtlasTest, DecodingAheadGivesTheSamePicturesAndLogLines) {
    const std::string index = DataFolder::File("atlas.json");
    const std::string picture = DataFolder::File("atlas.texture");
    // The shipped index beside a copy of its picture (or none, or a broken one).
    const auto shippedIndex = Files::ReadText(ContentFolder::File("ui/atlas.json"));
    ASSERT_TRUE(shippedIndex.has_value());
    ASSERT_TRUE(Files::WriteAtomic(index, *shippedIndex));
    const auto shipped = Files::ReadText(ContentFolder::File("ui/atlas.texture"));
    ASSERT_TRUE(shipped.has_value());
    const struct {
        const char* name;
        const char* bytes; // null: no picture file; "shipped": the game's own atlas picture
        bool loads;
        const char* log;
    } cases[] = {
        {"the shipped picture", "shipped", true, nullptr},
        {"no picture", nullptr, false, "UI atlas picture missing"},
        {"not a picture", "not a texture at all", false, "is no texture file"},
    };
    for (const auto& c : cases) {
        Files::Delete(picture);
        if (c.bytes) {
            ASSERT_TRUE(Files::WriteAtomic(picture, std::string(c.bytes) == "shipped" ? *shipped : c.bytes));
        }
        SpriteAtlas onFirstUse, ahead;
        ASSERT_TRUE(onFirstUse.LoadIndex(index) && ahead.LoadIndex(index)) << c.name;
        ahead.StartDecodingPixels();
        const int logsBefore = c.log ? LogLinesWith(c.log) : 0;
        EXPECT_EQ(ahead.EnsurePixels(), c.loads) << c.name;
        if (c.log) {
            EXPECT_EQ(LogLinesWith(c.log), logsBefore + 1) << c.name;
        }
        EXPECT_EQ(onFirstUse.EnsurePixels(), c.loads) << c.name;
        EXPECT_TRUE(ahead.Pixels() == onFirstUse.Pixels()) << c.name;
        EXPECT_TRUE(ahead.SmallerLevels() == onFirstUse.SmallerLevels()) << c.name;
        EXPECT_EQ(ahead.SmallerLevels().size(), c.loads ? size_t(SpriteAtlas::MIP_LEVELS) : 0u) << c.name;
    }
    ASSERT_TRUE(Files::WriteAtomic(picture, *shipped));
    // Once the GPU holds the picture its pixels go; they come back the same from the file when needed.
    SpriteAtlas released;
    ASSERT_TRUE(released.LoadIndex(index));
    released.StartDecodingPixels();
    ASSERT_TRUE(released.EnsurePixels());
    const std::vector<uint8_t> pixels = released.Pixels();
    const auto levels = released.SmallerLevels();
    ASSERT_EQ(levels[0].size(), size_t(released.Width() / 2) * (released.Height() / 2) * 4);
    released.ReleasePixels();
    EXPECT_TRUE(released.Pixels().empty() && released.SmallerLevels().empty());
    ASSERT_TRUE(released.EnsurePixels());
    EXPECT_TRUE(released.Pixels() == pixels && released.SmallerLevels() == levels);
    // An atlas dropped or reloaded while its picture still decodes waits for it and keeps no stale pixels.
    {
        SpriteAtlas dropped;
        ASSERT_TRUE(dropped.LoadIndex(index));
        dropped.StartDecodingPixels();
    }
    SpriteAtlas reloaded;
    ASSERT_TRUE(reloaded.LoadIndex(index));
    reloaded.StartDecodingPixels();
    ASSERT_TRUE(reloaded.LoadIndex(index));
    EXPECT_TRUE(reloaded.Pixels().empty());
    EXPECT_TRUE(reloaded.EnsurePixels());
}

// Drawn small, a sprite samples the atlas's smaller levels: at each of them the texels it covers, and the
// ring of texels that filtering at its edge reads, hold none of another sprite's.
TEST_F(SpriteAtlasTest, NoSpriteBleedsIntoAnotherAtTheSmallerLevels) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadIndex(ContentFolder::File("ui/atlas.json")));
    const int scale = 1 << SpriteAtlas::MIP_LEVELS;
    EXPECT_EQ(atlas.Width() % scale, 0);
    EXPECT_EQ(atlas.Height() % scale, 0);
    for (int level = 0; level <= SpriteAtlas::MIP_LEVELS; ++level) {
        const int side = 1 << level;
        // The texels of one level a sprite touches: [first, last) on each axis.
        auto covered = [side](const Sprite& s, int axis) {
            const int from = int(s.position[axis]), to = int(s.position[axis] + s.size[axis]);
            return std::pair<int, int>(from / side, (to + side - 1) / side);
        };
        for (const std::string& a : atlas.Names())
            for (const std::string& b : atlas.Names()) {
                if (a >= b) continue;
                bool apart = false;
                for (int axis = 0; axis < 2; ++axis) {
                    const auto [a0, a1] = covered(*atlas.Get(a), axis);
                    const auto [b0, b1] = covered(*atlas.Get(b), axis);
                    apart = apart || a1 + 1 <= b0 || b1 + 1 <= a0;
                }
                EXPECT_TRUE(apart) << a << " and " << b << " share texels or their edges at level " << level;
            }
    }
}
