/*
 * Builds UI frames headlessly and checks which image the mesh reports as its cover, the one that
 * hides everything drawn before it. Each test sets up canvases, calls BuildUiFrame and reads
 * Cover(), which is null when nothing covers. Since quads are appended in drawing order, a cover's
 * firstIndex tells how much lies beneath it.
 */
#include "UiTest.h"

#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/ui/UiFrame.h"

namespace {
class UiCoverTest : public UiTest {};
} // namespace

// Only a flat, fully opaque image over the whole screen hides what is under it: anything translucent,
// smaller, textured or off to one side leaves the picture beneath to be drawn.
TEST_F(UiCoverTest, OnlyAFlatOpaqueImageOverTheWholeScreenCovers) {
    struct Case {
        const char* name;
        float alpha;
        const char* sprite; // nullptr: a flat colour
        float inset;        // canvas units the image falls short of each edge
        Vec2 shift;
        bool covers;
    };
    // Alpha is judged as packed to a byte: 0.999 * 255 is about 254.7 and becomes 255, while 0.99
    // * 255 is about 252.5 and stays below it.
    const Case cases[] = {
        {"flat and opaque", 1.0f, nullptr, 0.0f, Vec2(0.0f), true},
        {"an alpha that packs to 255", 0.999f, nullptr, 0.0f, Vec2(0.0f), true},
        {"fading", 0.99f, nullptr, 0.0f, Vec2(0.0f), false},
        {"a pixel short of the edges", 1.0f, nullptr, 1.0f, Vec2(0.0f), false},
        {"shifted off one side", 1.0f, nullptr, 0.0f, Vec2(40.0f, 0.0f), false},
        {"a picture", 1.0f, "title", 0.0f, Vec2(0.0f), false},
    };
    for (const Case& c : cases) {
        // Two aspect ratios, 9:16 and 4:5, so covering must not depend on one screen shape.
        for (int width : {1080, 1536}) {
            Screen::SetSize(width, 1920);
            Canvas* canvas = MakeCanvas();
            // Drawn before the veil, so that a correct firstIndex differs from zero.
            GameObject* below = Widget(&canvas->Object(), Vec2(0.5f), Vec2(0.0f), Vec2(100, 100));
            below->AddComponent<Image>();
            GameObject* veil = GetScene().CreateObject("Veil", &canvas->Object());
            RectTransform* rect = veil->AddComponent<RectTransform>();
            rect->Stretch(c.inset);
            rect->SetAnchoredPosition(rect->AnchoredPosition() + c.shift);
            Image* image = veil->AddComponent<Image>();
            if (c.sprite) image->SetSprite(c.sprite);
            image->SetColor(Color(0.2f, 0.4f, 0.6f, c.alpha));
            GameObject* above = Widget(&canvas->Object(), Vec2(0.5f), Vec2(0.0f), Vec2(100, 100));
            above->AddComponent<Image>();

            UiMesh mesh;
            BuildUiFrame(mesh);
            const UiCover* cover = mesh.Cover();
            EXPECT_EQ(cover != nullptr, c.covers) << c.name << " at " << width;
            if (cover && c.covers) {
                // A quad takes six indices: the image below uses 0 to 5, so the veil begins at 6.
                EXPECT_EQ(cover->firstIndex, 6u) << c.name << ": the veil's quad, over the first image";
                EXPECT_EQ(cover->color, UiMesh::Pack(image->DrawColor())) << c.name;
            }
            // The canvas stays in the scene, so it is switched off to keep it out of the next
            // round's frame.
            canvas->Object().SetActive(false);
        }
    }
}

// Of two covers the later one counts, and a canvas drawn after a cover stays on top of it.
TEST_F(UiCoverTest, TheLastCoverCountsAndLaterCanvasesDrawOverIt) {
    auto veil = [&](Canvas* canvas, Color color) {
        GameObject* o = GetScene().CreateObject("Veil", &canvas->Object());
        o->AddComponent<RectTransform>()->Stretch();
        o->AddComponent<Image>()->SetColor(color);
    };
    Canvas* back = MakeCanvas(0);
    veil(back, Color(1, 0, 0, 1));
    Canvas* front = MakeCanvas(5);
    veil(front, Color(0, 0, 1, 1));
    Canvas* top = MakeCanvas(9);
    Widget(&top->Object(), Vec2(0.5f), Vec2(0.0f), Vec2(100, 100))->AddComponent<Image>();
    UiMesh mesh;
    BuildUiFrame(mesh);
    const UiCover* cover = mesh.Cover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->color, UiMesh::Pack(Color(0, 0, 1, 1)));
    // The back veil holds indices 0 to 5, which puts the front veil, the later cover, at 6.
    EXPECT_EQ(cover->firstIndex, 6u);
    EXPECT_EQ(mesh.QuadCount(), 3) << "the top canvas's image is still drawn";
    // The same mesh is rebuilt from here on, so a cover left over from the previous frame would
    // show up.
    front->Object().SetActive(false);
    BuildUiFrame(mesh);
    ASSERT_NE(mesh.Cover(), nullptr);
    EXPECT_EQ(mesh.Cover()->color, UiMesh::Pack(Color(1, 0, 0, 1)));
    // Only the top canvas's small image remains, and it covers nothing.
    back->Object().SetActive(false);
    BuildUiFrame(mesh);
    EXPECT_EQ(mesh.Cover(), nullptr) << "a frame without a cover after one with it";
}
