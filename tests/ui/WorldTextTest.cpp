/*
 * Checks labels that hang on world objects but are drawn in screen units. The fixture sets up a
 * tagged main camera and one label; the tests move the label's object, then ask for its screen
 * placement or collect its quads into a mesh.
 */
#include "UiTest.h"

#include "platform/Camera.h"
#include "platform/WorldText.h"
#include "platform/ui/UiMesh.h"

namespace {
class WorldTextTest : public UiTest {
protected:
    WorldTextTest() {
        Screen::SetSize(540, 960);
        GameObject* eye = GetScene().CreateObject("Eye");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        GameObject* o = GetScene().CreateObject("PowerButton");
        label = o->AddComponent<WorldText>();
        label->SetText("2/3");
        label->SetSize(64.0f, 1.0f);
    }
    WorldText* label = nullptr;
};
} // namespace

TEST_F(WorldTextTest, TheLabelFollowsItsObjectOnScreenAndShrinksWithDistance) {
    // Size falls in proportion to distance: 16 at depth 2 and 8 at depth 4. The object at z -3 is
    // behind the camera, so its point and size are not compared.
    const struct {
        Vec3 position;
        bool visible;
        Vec2 screen;
        float size;
    } cases[] = {
        {{0, 0, 2}, true, {270, 480}, 16.0f},
        {{0, 0, 4}, true, {270, 480}, 8.0f},
        {{0, 0, -3}, false, {}, 0.0f},
    };
    for (const auto& c : cases) {
        label->Object().SetPosition(c.position);
        Vec2 point;
        float size = 0.0f;
        ASSERT_EQ(label->ScreenPlacement(point, size), c.visible) << c.position.z;
        if (!c.visible) continue;
        EXPECT_NEAR(point.x, c.screen.x, 0.5f);
        EXPECT_NEAR(point.y, c.screen.y, 0.5f);
        EXPECT_NEAR(size, c.size, 0.01f);
    }
    label->Object().SetPosition(Vec3(1, 0, 4)); // to the right of the view's centre
    Vec2 point;
    float size = 0.0f;
    ASSERT_TRUE(label->ScreenPlacement(point, size));
    EXPECT_GT(point.x, 270.0f);
}

TEST_F(WorldTextTest, OnlyActiveLabelsWithTextAreDrawn) {
    label->Object().SetPosition(Vec3(0, 0, 0.5f));
    UiMesh mesh;
    WorldText::AppendAll(mesh);
    EXPECT_EQ(mesh.QuadCount(), 3) << "one quad per glyph of 2/3";
    label->Object().SetActive(false);
    // Emptied by hand, so quads from the first pass cannot count in the next.
    mesh.Clear();
    WorldText::AppendAll(mesh);
    EXPECT_EQ(mesh.QuadCount(), 0);
    label->Object().SetActive(true);
    // The mesh is already empty here, so a count of zero shows that nothing was added.
    label->SetText("");
    WorldText::AppendAll(mesh);
    EXPECT_EQ(mesh.QuadCount(), 0);
}
