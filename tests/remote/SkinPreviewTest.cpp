// The shop's skin previews in the UI atlas are the remote of the hand in each skin: drawn again from
// today's model and colours, they match the atlas, so a changed colour or model without a new atlas
// fails here.
#include "remote/SkinPreview.h"

#include "game/ShopSO.h"
#include "platform/DataFolder.h"
#include "platform/SpriteAtlas.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
// Mean difference per channel of the premultiplied colours, 0 to 255.
double MeanDifference(const std::vector<uint8_t>& drawn, const SpriteAtlas& atlas, const Sprite& sprite) {
    const int w = static_cast<int>(sprite.size.x), h = static_cast<int>(sprite.size.y);
    double sum = 0.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* a = &drawn[(static_cast<size_t>(y) * w + x) * 4];
            const uint8_t* b = &atlas.Pixels()[(static_cast<size_t>(sprite.position.y + y) * atlas.Width() +
                                                static_cast<size_t>(sprite.position.x) + x) *
                                               4];
            for (int c = 0; c < 4; ++c) {
                const double pa = c == 3 ? a[3] : a[c] * a[3] / 255.0;
                const double pb = c == 3 ? b[3] : b[c] * b[3] / 255.0;
                sum += std::abs(pa - pb);
            }
        }
    return sum / (static_cast<double>(w) * h * 4);
}
} // namespace

class SkinPreviewTest : public EngineTest {};

TEST_F(SkinPreviewTest, EveryShippedPreviewIsTheRemoteInItsSkin) {
    ShopSO shop;
    ASSERT_TRUE(shop.LoadAuthored(ContentFolder::File("data/ShopSO.json")));
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Load(ContentFolder::File("ui/atlas.json"), ContentFolder::File("ui/atlas.texture")));
    ASSERT_GE(shop.ListOfSkin.size(), 2u);
    std::vector<uint8_t> first;
    for (const Skin& skin : shop.ListOfSkin) {
        SCOPED_TRACE(skin.imagePreview);
        const Sprite* sprite = atlas.Get(skin.imagePreview);
        ASSERT_NE(sprite, nullptr);
        ASSERT_EQ(sprite->size, Vec2(SkinPreview::WIDTH, SkinPreview::HEIGHT));
        const std::vector<uint8_t> drawn = SkinPreview::Render(GetScene(), skin.texture);
        EXPECT_LT(MeanDifference(drawn, atlas, *sprite), 1.0);
        if (first.empty())
            first = drawn;
        else
            EXPECT_NE(drawn, first) << "two skins drew the same picture";
    }
    Frames(1);
}
