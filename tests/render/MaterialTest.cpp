/*
 * Covers the rules for materials and textures that rendering code leans on: how two materials
 * blend, when a renderer gets a material of its own, and how pixel buffers are loaded, checked and
 * painted. Pixel data is four bytes per pixel, and a texture's buffer must end up at exactly width
 * * height * 4 bytes however it was made. Bad input to the factory functions gives a null texture.
 */
#include "platform/Material.h"
#include "platform/Files.h"
#include "platform/MeshRenderer.h"
#include "platform/render/ImageIo.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <utility>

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
    // A quarter of the way from a to b: red falls from 1 to 0.75, blue rises to 0.25, and alpha
    // goes from 1 to 0.875. The texture and the unlit flag are those m had before, even though b
    // is unlit.
    m.Lerp(a, b, 0.25f);
    EXPECT_FLOAT_EQ(m.color.r, 0.75f);
    EXPECT_FLOAT_EQ(m.color.b, 0.25f);
    EXPECT_FLOAT_EQ(m.color.a, 0.875f);
    EXPECT_FLOAT_EQ(m.emission.g, 0.25f);
    EXPECT_FLOAT_EQ(m.rim, 0.25f);
    EXPECT_EQ(m.mainTexture, tex);
    EXPECT_FALSE(m.unlit);
    // The factor is held at 1, so blue ends at b's value; without the limit it would be 3.
    m.Lerp(a, b, 3.0f); // clamped
    EXPECT_FLOAT_EQ(m.color.b, 1.0f);
}

class MaterialInstanceTest : public EngineTest {};

TEST_F(MaterialInstanceTest, InstanceIsClonedOnFirstUseAndKept) {
    auto shared = Material::Create(Color(0.2f, 0.4f, 0.6f, 1));
    auto* a = GetScene().CreateObject("A")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
    auto* b = GetScene().CreateObject("B")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
    // The first call makes a copy with the shared colour, and later calls return the same object.
    // Painting this copy must leave the shared material, and so the other renderer, unchanged.
    Material& own = a->MaterialInstance();
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(own.color, shared->color);
    own.color = Color(1, 0, 0, 1);
    EXPECT_EQ(&a->MaterialInstance(), &own);
    EXPECT_EQ(shared->color, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(b->SharedMaterial(), shared);
    // The reference taken above belongs to the dropped instance and must not be used after this.
    a->SetSharedMaterial(shared); // assigning a material drops the instance
    EXPECT_FALSE(a->HasOwnMaterial());
}

TEST(Texture, PngRoundTripKeepsEveryPixelTopRowFirst) {
    TempDir dir;
    // Four different pixels, so swapped rows or columns would show. The last is white with alpha
    // 0: its colour must survive although nothing of it is visible.
    const std::vector<uint8_t> face = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 0};
    ASSERT_TRUE(ImageIo::WritePng(dir.File("face.png"), 2, 2, face));
    auto texture = Texture::Load(dir.File("face.png"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Pixels(), face);
    // Only the start of a PNG signature, so loading must give null.
    Files::WriteAtomic(dir.File("truncated.png"), "\x89PNG\r\n");
    EXPECT_EQ(Texture::Load(dir.File("truncated.png")), nullptr);
}

TEST(Texture, PixelBufferOfTheWrongSizeIsRefused) {
    EXPECT_NE(Texture::FromPixels(2, 1, std::vector<uint8_t>(8)), nullptr);
    // A 2 by 2 picture needs 2 * 2 * 4 = 16 bytes and gets 8. The next case has a buffer that fits
    // its zero width, yet an empty picture is refused too.
    EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<uint8_t>(8)), nullptr);
    EXPECT_EQ(Texture::FromPixels(0, 2, {}), nullptr);
    EXPECT_EQ(Texture::Load("/nonexistent/face.png"), nullptr);
    Texture padded(2, 2, std::vector<uint8_t>(3, 0)); // made directly: padded, never read past its end
    EXPECT_EQ(padded.Pixels().size(), 16u);
}

TEST(Texture, APaintedPictureIsPaintedOnceWhenFirstReadOrWhenPendingOnesArePainted) {
    int paints = 0;
    // Sets just red and alpha; the green and blue zeros expected below come from the buffer, which
    // starts out cleared. The counter shows how often painting really happens.
    auto red = [&paints](std::vector<uint8_t>& rgba) {
        ++paints;
        for (size_t i = 0; i < rgba.size(); i += 4)
            rgba[i] = 255, rgba[i + 3] = 255;
    };
    auto read = Texture::Painted(2, 1, red);
    auto pending = Texture::Painted(1, 1, red);
    ASSERT_TRUE(read && pending);
    EXPECT_EQ(paints, 0); // made, not painted
    EXPECT_EQ(read->Pixels(), (std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 255}));
    // Reads again through the const overload, which must find the finished pixels and not paint a
    // second time.
    EXPECT_EQ(std::as_const(*read).Pixels().size(), 8u);
    EXPECT_EQ(paints, 1);
    Texture::PaintPending(); // only the one still waiting
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(pending->Pixels(), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(paints, 2);

    // A painter that changes the buffer's size still leaves exactly width * height * 4 bytes to upload.
    auto shrunk = Texture::Painted(2, 2, [](std::vector<uint8_t>& rgba) { rgba.resize(3); });
    EXPECT_EQ(shrunk->Pixels().size(), 16u);
    EXPECT_EQ(Texture::Painted(0, 2, red), nullptr);
    EXPECT_EQ(Texture::Painted(2, 2, nullptr), nullptr);
}
