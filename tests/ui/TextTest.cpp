/*
 * Measures text through its preferred size and through the quads it really emits. A text is placed
 * in a 600 x 200 rectangle, changed through its setters, and then either asked for its size or
 * drawn into a shared mesh whose vertex bounds show where the glyphs landed.
 */
#include "UiTest.h"

#include "platform/Text.h"
#include "platform/ui/UiMesh.h"

namespace {
class TextTest : public UiTest {
protected:
    Text* MakeText(std::string_view s) {
        GameObject* o = Widget(&MakeCanvas()->Object(), Vec2(0.0f), Vec2(0.0f), Vec2(600, 200));
        o->GetComponent<RectTransform>()->SetPivot(Vec2(0.0f));
        return o->AddComponent<Text>(s, 60.0f);
    }
    // Clears the shared mesh first, so afterwards it holds this text alone and QuadCount can be
    // checked. The bounds start inverted, so the first vertex replaces both corners; with no
    // vertices the size comes out negative.
    UiRect Drawn(const Text& text) {
        mesh.Clear();
        UiPlacement placement;
        placement.local = text.Rect()->CanvasRect();
        text.AppendMesh(mesh, placement);
        Vec2 lo(1e9f), hi(-1e9f);
        for (const UiVertex& v : mesh.Vertices()) {
            lo = glm::min(lo, Vec2(v.x, v.y));
            hi = glm::max(hi, Vec2(v.x, v.y));
        }
        return {lo, hi - lo};
    }
    UiMesh mesh;
};
} // namespace

TEST_F(TextTest, AlignmentPutsTheTextAtTheRectanglesSidesAndMiddle) {
    Text* text = MakeText("Level 12");
    // The limits keep the three anchors apart: text nearly as wide as the rectangle would have
    // almost the same centre in each.
    const Vec2 size = text->PreferredSize();
    ASSERT_GT(size.x, 100.0f);
    ASSERT_LT(size.x, 600.0f);
    // Y grows upwards. Text 240 wide would centre at x 120 on the left and 480 on the right.
    const struct {
        TextAnchor anchor;
        float centreX, centreY; // where the drawn glyphs' middle lies in the 600 x 200 rectangle
    } cases[] = {
        {TextAnchor::UpperLeft, size.x * 0.5f, 200 - size.y * 0.5f},
        {TextAnchor::MiddleCenter, 300, 100},
        {TextAnchor::LowerRight, 600 - size.x * 0.5f, size.y * 0.5f},
    };
    for (const auto& c : cases) {
        text->SetAlignment(c.anchor);
        const UiRect r = Drawn(*text);
        EXPECT_EQ(mesh.QuadCount(), 7) << "a quad per glyph; the space draws nothing";
        // Glyph boxes carry the distance field's padding around the letters, so allow for it.
        EXPECT_NEAR(r.Center().x, c.centreX, 12.0f) << int(c.anchor);
        EXPECT_NEAR(r.Center().y, c.centreY, 20.0f) << int(c.anchor);
    }
}

TEST_F(TextTest, SizeLinesAndNumbersShapeTheText) {
    Text* text = MakeText("");
    text->SetNumber(-407);
    EXPECT_EQ(text->GetText(), "-407");
    const Vec2 one = text->PreferredSize();
    text->SetFontSize(120.0f);
    EXPECT_NEAR(text->PreferredSize().x, one.x * 2.0f, 0.01f);
    text->SetText("SCORE: 7\nBEST SCORE: 9");
    const Vec2 two = text->PreferredSize();
    text->SetText("BEST SCORE: 9");
    EXPECT_NEAR(text->PreferredSize().x, two.x, 0.01f) << "as wide as its longest line";
    EXPECT_GT(two.y, text->PreferredSize().y * 1.8f);

    text->SetFontSize(60.0f);
    text->SetText("tap the big green button to play");
    // Taken before wrapping is turned on, as the one-line height to compare with.
    const float single = text->PreferredSize().y;
    text->SetWrap(true);
    EXPECT_GT(text->PreferredSize().y, single * 1.8f) << "wrapped onto lines within 600 units";
    EXPECT_LE(text->PreferredSize().x, 600.0f);
}
