/*
 * Checks how much of an image is drawn, by measuring the vertices it produces. An image is placed
 * with its lower-left corner at the canvas origin, its mesh is built straight into a member
 * without running a frame, and the bounds are compared with hand-computed rectangles. The same
 * mesh stays available afterwards for tests that look at vertex or quad counts.
 */
#include "UiTest.h"

#include "platform/Image.h"
#include "platform/ui/UiMesh.h"

#include <cmath>
#include <limits>

namespace {
class ImageFillTest : public UiTest {
protected:
    Image* MakeImage(Vec2 size) {
        GameObject* o = Widget(&MakeCanvas()->Object(), Vec2(0.0f), Vec2(0.0f), size);
        // Anchor and pivot both at zero put the lower-left corner at (0, 0), which the expected
        // rectangles and the corner check rely on.
        o->GetComponent<RectTransform>()->SetPivot(Vec2(0.0f));
        return o->AddComponent<Image>();
    }
    // The bounds of the image's drawn vertices on the canvas.
    UiRect Drawn(const Image& image) {
        mesh.Clear();
        UiPlacement placement;
        placement.local = image.Rect()->CanvasRect();
        image.AppendMesh(mesh, placement);
        // An empty mesh gives a default rectangle, so a test for "nothing drawn" looks at the mesh
        // and not at this result.
        if (mesh.Vertices().empty()) return {};
        // Start far outside any layout used here, so the first vertex replaces both bounds.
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

TEST_F(ImageFillTest, FillAmountStaysWithinZeroAndOne) {
    Image* image = MakeImage(Vec2(100, 100));
    // Out-of-range input is clamped to the nearer end, and not-a-number must end as 0 instead of
    // being stored.
    const struct {
        float in, out;
    } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {150.0f / 100.0f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {-std::numeric_limits<float>::infinity(), 0.0f}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(image->FillAmount(), c.out) << c.in;
    }
}

TEST_F(ImageFillTest, FilledImagesDrawTheFilledPartOnly) {
    Image* image = MakeImage(Vec2(200, 100));
    struct Case {
        Image::FillMethod method;
        bool reversed;
        float amount;
        UiRect drawn;
    };
    // On a 200 x 100 image a quarter fill is 50 wide; reversed, it starts at 200 - 50 = 150. An
    // amount of 2 draws the whole image. The reversed radial sweep runs the other way from the top
    // and covers the upper-left quarter.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, false, 0.25f, {{0, 0}, {50, 100}}},
        {Image::FillMethod::Horizontal, true, 0.25f, {{150, 0}, {50, 100}}},
        {Image::FillMethod::Vertical, false, 0.5f, {{0, 0}, {200, 50}}},
        {Image::FillMethod::Horizontal, false, 2.0f, {{0, 0}, {200, 100}}},
        // A quarter sweep from the top, clockwise: the upper-right quarter.
        {Image::FillMethod::Radial360, false, 0.25f, {{100, 50}, {100, 50}}},
        {Image::FillMethod::Radial360, true, 0.25f, {{0, 50}, {100, 50}}},
    };
    for (const Case& c : cases) {
        image->SetFilled(c.method, c.amount);
        // Set on each pass because one image serves all the cases and would otherwise keep the
        // previous direction.
        image->SetFillReversed(c.reversed);
        const UiRect r = Drawn(*image);
        EXPECT_NEAR(r.min.x, c.drawn.min.x, 0.01f) << int(c.method) << " " << c.amount;
        EXPECT_NEAR(r.min.y, c.drawn.min.y, 0.01f) << int(c.method) << " " << c.amount;
        EXPECT_NEAR(r.size.x, c.drawn.size.x, 0.01f) << int(c.method) << " " << c.amount;
        EXPECT_NEAR(r.size.y, c.drawn.size.y, 0.01f) << int(c.method) << " " << c.amount;
    }
    image->SetFillAmount(0.0f);
    Drawn(*image);
    EXPECT_TRUE(mesh.Vertices().empty());
}

TEST_F(ImageFillTest, NativeSizeAndSlicedCornersFollowTheSprite) {
    Image* image = MakeImage(Vec2(10, 10));
    image->SetSprite("button_green");
    // Stops the test here on a missing sprite, since the lines below dereference it.
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetType(), Image::Type::Sliced);
    image->SetNativeSize();
    EXPECT_EQ(image->Rect()->SizeDelta(), image->GetSprite()->size);

    // Stretched wide, a sliced button keeps its corners: nine pieces, the corners at sprite size.
    image->Rect()->SetSizeDelta(Vec2(600, 192));
    Drawn(*image);
    EXPECT_EQ(mesh.QuadCount(), 9);
    // Relies on the lower-left piece being emitted first and its upper-right vertex third. With
    // the image at the origin, that vertex lies exactly one border in from each edge.
    const UiVertex& corner = mesh.Vertices()[2]; // upper-right of the lower-left piece
    EXPECT_NEAR(corner.x, image->GetSprite()->border.x, 0.01f);
    EXPECT_NEAR(corner.y, image->GetSprite()->border.y, 0.01f);
}
