// The icons on the remote's face read the right way up and the right way round, as the player holds it.
#include "RemoteTest.h"

#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Screen.h"

namespace {
// A point of a picture in its own terms: x and y from -1 to 1, y up (as the icons are painted).
struct PicturePoint {
    float x, y;
};

// The icon quad's texture coordinates onto the face: the local point of a picture point.
Vec3 LocalOf(const Mesh& mesh, PicturePoint p) {
    const float u = (p.x + 1.0f) * 0.5f, v = (1.0f - p.y) * 0.5f; // the texture's first row is the top
    Vec3 at00(0.0f), at10(0.0f), at01(0.0f);
    for (const Vertex& vertex : mesh.Vertices()) {
        if (vertex.uv == Vec2(0.0f, 0.0f)) at00 = vertex.position;
        if (vertex.uv == Vec2(1.0f, 0.0f)) at10 = vertex.position;
        if (vertex.uv == Vec2(0.0f, 1.0f)) at01 = vertex.position;
    }
    return at00 + u * (at10 - at00) + v * (at01 - at00);
}

uint8_t AlphaAt(const Texture& texture, PicturePoint p) {
    const int x = std::clamp(int((p.x + 1.0f) * 0.5f * texture.Width()), 0, texture.Width() - 1);
    const int y = std::clamp(int((1.0f - p.y) * 0.5f * texture.Height()), 0, texture.Height() - 1);
    return texture.Pixels()[(static_cast<size_t>(y) * texture.Width() + x) * 4 + 3];
}
} // namespace

class RemoteFaceTest : public RemoteTest {
protected:
    RemoteFaceTest() {
        Screen::SetSize(540, 960);
        Frames(1);
    }
    Vec3 OnScreen(GameObject& icon, PicturePoint p) {
        const Mesh& mesh = *icon.GetComponent<MeshRenderer>()->GetMesh();
        return Camera::Main()->WorldToScreenPoint(icon.TransformPoint(LocalOf(mesh, p)));
    }
};

TEST_F(RemoteFaceTest, EveryIconsTopPointsUpTheScreenAndItsLeftIsOnTheLeft) {
    for (const std::string& name : RemoteBuilder::ButtonNames()) {
        GameObject* icon = camera->FindDeep(name)->FindChild("Icon");
        ASSERT_NE(icon, nullptr) << name;
        const Vec3 top = OnScreen(*icon, {0.0f, 1.0f}), bottom = OnScreen(*icon, {0.0f, -1.0f});
        const Vec3 left = OnScreen(*icon, {-1.0f, 0.0f}), right = OnScreen(*icon, {1.0f, 0.0f});
        EXPECT_GT(top.y - bottom.y, 0.5f * glm::length(Vec2(top - bottom))) << name << " is upside down";
        EXPECT_GT(right.x - left.x, 0.5f * glm::length(Vec2(right - left))) << name << " is mirrored";
    }
}

TEST_F(RemoteFaceTest, ThePowerSymbolsBarStandsAboveItsRingsGapOnScreen) {
    // The bar of the power sign rises from the middle to the ring's open top; below the middle, inside
    // the ring, is empty. Painted picture and face together: the bar shows above the empty spot.
    GameObject* icon = camera->FindDeep("Power")->FindChild("Icon");
    const Texture& picture = *icon->GetComponent<MeshRenderer>()->SharedMaterial()->mainTexture;
    const PicturePoint bar{0.0f, 0.55f}, hollow{0.0f, -0.3f};
    ASSERT_GT(AlphaAt(picture, bar), 200);
    ASSERT_LT(AlphaAt(picture, hollow), 20);
    EXPECT_GT(OnScreen(*icon, bar).y, OnScreen(*icon, hollow).y + 3.0f);
}
