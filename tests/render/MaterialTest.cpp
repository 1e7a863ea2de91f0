#include "platform/Material.h"
#include "platform/Files.h"
#include "platform/MeshRenderer.h"
#include "platform/render/ImageIo.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(Material, LerpBlendsColoursAndNumbersButKeepsTextureAndFlags) {
    Material a, b, m;
    a.color = Color(1, 0, 0, 1);
    b.color = Color(0, 0, 1, 0.5f);
    a.emission = Color(0, 0, 0, 1);
    b.emission = Color(1, 1, 0, 1);
    a.rim = 0.0f;
    b.rim = 1.0f;
    b.unlit = true;
    auto tex = Texture::FromPixels(1, 1, {1, 2, 3, 4});
    m.mainTexture = tex;
    m.Lerp(a, b, 0.25f);
    EXPECT_FLOAT_EQ(m.color.r, 0.75f);
    EXPECT_FLOAT_EQ(m.color.b, 0.25f);
    EXPECT_FLOAT_EQ(m.color.a, 0.875f);
    EXPECT_FLOAT_EQ(m.emission.g, 0.25f);
    EXPECT_FLOAT_EQ(m.rim, 0.25f);
    EXPECT_EQ(m.mainTexture, tex);
    EXPECT_FALSE(m.unlit);
    m.Lerp(a, b, 3.0f); // clamped
    EXPECT_FLOAT_EQ(m.color.b, 1.0f);
}

class MaterialInstanceTest : public EngineTest {};

TEST_F(MaterialInstanceTest, InstanceIsClonedOnFirstUseAndKept) {
    auto shared = Material::Create(Color(0.2f, 0.4f, 0.6f, 1));
    auto* a = GetScene().CreateObject("A")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
    auto* b = GetScene().CreateObject("B")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
    Material& own = a->MaterialInstance();
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(own.color, shared->color);
    own.color = Color(1, 0, 0, 1);
    EXPECT_EQ(&a->MaterialInstance(), &own);
    EXPECT_EQ(shared->color, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(b->SharedMaterial(), shared);
    a->SetSharedMaterial(shared); // assigning a material drops the instance
    EXPECT_FALSE(a->HasOwnMaterial());
}

TEST(Texture, PngRoundTripKeepsEveryPixelTopRowFirst) {
    TempDir dir;
    const std::vector<uint8_t> face = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 0};
    ASSERT_TRUE(ImageIo::WritePng(dir.File("face.png"), 2, 2, face));
    auto texture = Texture::Load(dir.File("face.png"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Pixels(), face);
    Files::WriteAtomic(dir.File("truncated.png"), "\x89PNG\r\n");
    EXPECT_EQ(Texture::Load(dir.File("truncated.png")), nullptr);
}

TEST(Texture, PixelBufferOfTheWrongSizeIsRefused) {
    EXPECT_NE(Texture::FromPixels(2, 1, std::vector<uint8_t>(8)), nullptr);
    EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<uint8_t>(8)), nullptr);
    EXPECT_EQ(Texture::FromPixels(0, 2, {}), nullptr);
    EXPECT_EQ(Texture::Load("/nonexistent/face.png"), nullptr);
    Texture padded(2, 2, std::vector<uint8_t>(3, 0)); // made directly: padded, never read past its end
    EXPECT_EQ(padded.Pixels().size(), 16u);
}
