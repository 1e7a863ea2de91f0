/*
 * Checks where rectangles end up on screens of different shapes. Canvas units are turned into
 * pixels by a scale taken from the screen size, and anchors, pivots and parent scales then decide
 * each widget's place. Expected values are worked out by hand in canvas units and multiplied by
 * that scale where screen pixels are compared. Layout is read straight after a change, with no
 * frame run in between. The last test builds the drawing mesh to see how nested canvases are
 * treated.
 */
#include "UiTest.h"

#include "platform/Image.h"
#include "platform/ui/UiFrame.h"

#include <cmath>

namespace {
// Compares corner and size with a small tolerance, since scaled values are not exact in floating
// point.
void ExpectRect(const UiRect& r, Vec2 min, Vec2 size, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.size.x, size.x, 0.01f) << what;
    EXPECT_NEAR(r.size.y, size.y, 0.01f) << what;
}

class LayoutTest : public UiTest {};
} // namespace

TEST_F(LayoutTest, CanvasScalesWithTheScreenBlendingWidthAndHeight) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // The scale is 1 at 1080 x 1920. Match 0 follows the width (1536 / 1080 = 1.4222) and match 1
    // the height (2048 / 1920 = 1.0667). Halfway is the geometric mean, sqrt(1.4222 * 1.0667) =
    // 1.2317, not the plain average of 1.2444.
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f},      {1080, 2400, 0.0f, 1.0f},          {1080, 2400, 1.0f, 1.25f},
        {1536, 2048, 0.0f, 1.422222f}, {1536, 2048, 1.0f, 1.0666667f},    {1536, 2048, 0.5f, 1.2316812f},
        {540, 960, 0.0f, 0.5f},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
        // Canvas size times scale must give back the screen in pixels, whatever the match.
        EXPECT_NEAR(canvas->Size().x * c.scale, c.width, 0.01f);
        EXPECT_NEAR(canvas->Size().y * c.scale, c.height, 0.01f);
    }
}

TEST_F(LayoutTest, AnchoredRectanglesLandWhereThePhoneShapeSays) {
    Canvas* canvas = MakeCanvas();
    GameObject* root = &canvas->Object();
    // A bottom button, a top-right icon, and a bar stretched across a scaled panel.
    RectTransform* button = Widget(root, Vec2(0.5f, 0.0f), Vec2(0, 200), Vec2(400, 150))->GetComponent<RectTransform>();
    RectTransform* icon = Widget(root, Vec2(1.0f, 1.0f), Vec2(-110, -230), Vec2(150, 150))->GetComponent<RectTransform>();
    GameObject* panel = Widget(root, Vec2(0.5f), Vec2(0, 100), Vec2(800, 600));
    panel->SetLocalScale(Vec3(0.5f, 0.5f, 1.0f));
    RectTransform* bar = Widget(panel, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f))->GetComponent<RectTransform>();
    // Insets the bar by 20 on each side of its 800 x 600 parent, giving 760 x 560, which the
    // panel's half scale shows as 380 x 280.
    bar->Stretch(20.0f);
    RectTransform* badge = Widget(panel, Vec2(1.0f, 1.0f), Vec2(-50, -50), Vec2(100, 100))->GetComponent<RectTransform>();

    struct Case {
        int width, height;
        float scale;   // pixels per canvas unit
        Vec2 canvas;   // canvas size in units
    };
    // The scale follows the width here, so the last screen is 2048 / (1536 / 1080) = 1440 units
    // high.
    const Case cases[] = {{1080, 1920, 1.0f, {1080, 1920}}, {1080, 2400, 1.0f, {1080, 2400}},
                          {1536, 2048, 1536.0f / 1080.0f, {1080, 1440}}};
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        const float s = c.scale;
        const Vec2 mid = c.canvas * 0.5f;
        ExpectRect(button->ScreenRect(), Vec2(mid.x - 200, 125) * s, Vec2(400, 150) * s, "button");
        // The icon's centre is 110 in from the right and 230 down from the top; half its size, 75,
        // more gives 185 and 305.
        ExpectRect(icon->ScreenRect(), Vec2(c.canvas.x - 185, c.canvas.y - 305) * s, Vec2(150, 150) * s, "icon");
        // The panel is 400 x 300 on the canvas around its centre, raised by 100.
        const Vec2 panelCentre(mid.x, mid.y + 100);
        ExpectRect(bar->ScreenRect(), (panelCentre - Vec2(190, 140)) * s, Vec2(380, 280) * s, "bar");
        // In panel units the badge starts 300 right of and 200 above the centre; half scale makes
        // that 150 and 100, and its size 50.
        ExpectRect(badge->ScreenRect(), (panelCentre + Vec2(150, 100)) * s, Vec2(50, 50) * s,
                   "badge");
        EXPECT_NEAR(bar->Size().x, 760.0f, 0.01f); // its own units stay unscaled
        const Vec2 centre = button->ScreenCenter();
        EXPECT_NEAR(centre.x, mid.x * s, 0.01f);
        EXPECT_NEAR(centre.y, 200 * s, 0.01f);
    }
}

TEST_F(LayoutTest, PivotMovesTheRectangleAroundItsAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = Widget(&canvas->Object(), Vec2(0.0f), Vec2(100, 100), Vec2(200, 50))->GetComponent<RectTransform>();
    // The lower-left corner is the position minus pivot times size: for pivot (0.5, 0.5), 100 -
    // 100 = 0 and 100 - 25 = 75.
    const struct {
        Vec2 pivot;
        Vec2 min;
    } cases[] = {{{0, 0}, {100, 100}}, {{0.5f, 0.5f}, {0, 75}}, {{1, 1}, {-100, 50}}};
    for (const auto& c : cases) {
        r->SetPivot(c.pivot);
        ExpectRect(r->CanvasRect(), c.min, Vec2(200, 50), "pivot");
    }
}

TEST_F(LayoutTest, ACanvasInsideAnotherIsARootOfItsOwn) {
    Canvas* outer = MakeCanvas(0);
    Widget(&outer->Object(), Vec2(0.5f), Vec2(0.0f), Vec2(100, 100))->AddComponent<Image>();
    GameObject* innerObject = GetScene().CreateObject("Inner", &outer->Object());
    Canvas* inner = innerObject->AddComponent<Canvas>();
    inner->SetSortOrder(3);
    RectTransform* badge = Widget(innerObject, Vec2(0.0f), Vec2(50, 50), Vec2(100, 100))->GetComponent<RectTransform>();
    badge->Object().AddComponent<Image>();
    UiMesh mesh;
    BuildUiFrame(mesh);
    EXPECT_EQ(mesh.QuadCount(), 2) << "each image drawn once";
    EXPECT_EQ(badge->GetCanvas(), inner);
    // Centred at (50, 50) from the inner canvas's own corner, a 100 x 100 badge starts at zero.
    ExpectRect(badge->CanvasRect(), Vec2(0.0f), Vec2(100, 100), "badge on the inner canvas");
    // Although the inner canvas lays out on its own, it still disappears with its inactive parent.
    // The rebuilt mesh must hold nothing from the build before.
    outer->Object().SetActive(false);
    BuildUiFrame(mesh);
    EXPECT_EQ(mesh.QuadCount(), 0);
}
