/*
 * Builds each procedural shape and checks its geometry directly: extents from the bounds, facing
 * from the winding of each index triple, and unit normals. The closed shapes share one table and
 * InwardTriangles(), while the rod and the plane are checked apart because their outward direction
 * is measured differently. The OBJ test then feeds damaged text, junk and a missing path to the
 * loaders, and counts surviving indices and logged lines to see what was dropped.
 */
#include "platform/Mesh.h"
#include "platform/Log.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// Every triangle of a closed convex-ish shape centred on the origin faces away from it.
int InwardTriangles(const Mesh& m) {
    int inward = 0;
    const auto& v = m.Vertices();
    const auto& idx = m.Indices();
    // Adding to i rather than subtracting from the unsigned size keeps an empty index list from
    // wrapping round. One or two leftover indices are ignored.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        Vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-7f) continue; // the poles' slivers
        // The triangle's centroid stands in for the outward direction, which works only while the
        // origin lies inside the shape and sees every face from behind.
        if (glm::dot(n, (a + b + c) / 3.0f) < 0.0f) ++inward;
    }
    return inward;
}
} // namespace

TEST(Mesh, ProceduralShapesFaceOutwardAndHaveTheirSize) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        Vec3 size;
    };
    // Sizes are full extents, not radii: the torus of 0.5 and 0.1 spans 2 * (0.5 + 0.1) = 1.2
    // across and 2 * 0.1 = 0.2 in height.
    const Case cases[] = {
        {"sphere", [] { return Mesh::Sphere(0.5f); }, Vec3(1, 1, 1)},
        {"capsule", [] { return Mesh::Capsule(0.5f, 2.0f); }, Vec3(1, 2, 1)},
        {"box", [] { return Mesh::Box(Vec3(1, 2, 3)); }, Vec3(1, 2, 3)},
        {"rounded box", [] { return Mesh::RoundedBox(Vec3(2, 1, 1), 0.3f); }, Vec3(2, 1, 1)},
        {"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f); }, Vec3(1, 2, 1)},
        {"cone", [] { return Mesh::Cone(0.5f, 1.0f); }, Vec3(1, 1, 1)},
        {"torus", [] { return Mesh::Torus(0.5f, 0.1f); }, Vec3(1.2f, 0.2f, 1.2f)},
    };
    for (const Case& c : cases) {
        auto mesh = c.make();
        ASSERT_TRUE(mesh) << c.name;
        Vec3 size = mesh->BoundsMax() - mesh->BoundsMin();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(size[k], c.size[k], 0.02f) << c.name << " axis " << k;
        // The inner side of a torus's ring faces the hole, so its correct triangles would count as
        // inward.
        if (std::string(c.name) != "torus") {
            EXPECT_EQ(InwardTriangles(*mesh), 0) << c.name;
        }
        for (const Vertex& v : mesh->Vertices())
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << c.name;
    }
    auto rod = Mesh::Rod(0.5f);
    EXPECT_NEAR(rod->BoundsMin().z, 0.0f, 1e-5f);
    EXPECT_NEAR(rod->BoundsMax().z, 1.0f, 1e-5f);
    EXPECT_NEAR(rod->BoundsMax().y - rod->BoundsMin().y, 1.0f, 1e-3f);
    for (size_t i = 0; i + 2 < rod->Indices().size(); i += 3) {
        const auto& v = rod->Vertices();
        Vec3 a = v[rod->Indices()[i]].position, b = v[rod->Indices()[i + 1]].position,
             c = v[rod->Indices()[i + 2]].position;
        Vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) > 1e-7f) {
            // The rod starts at z = 0, so the origin lies on its end; directions are taken from
            // its middle, (0, 0, 0.5), instead.
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - Vec3(0, 0, 0.5f)), 0.0f);
        }
    }
    auto plane = Mesh::Plane(Vec2(4, 2), 3);
    // 3 x 3 cells, two triangles each, three indices a triangle: 54.
    EXPECT_EQ(plane->Indices().size(), 3u * 3u * 6u);
    for (size_t i = 0; i + 2 < plane->Indices().size(); i += 3) {
        const auto& v = plane->Vertices();
        Vec3 n = glm::cross(v[plane->Indices()[i + 1]].position - v[plane->Indices()[i]].position,
                            v[plane->Indices()[i + 2]].position - v[plane->Indices()[i]].position);
        EXPECT_GT(n.y, 0.0f);
    }
}

TEST(Mesh, ObjKeepsTheSoundFacesOfABrokenFile) {
    int lines = 0;
    int sink = Log::AddSink([&](const std::string&) { ++lines; });
    Log::SetQuiet(true);
    const std::string obj = "# a quad and junk\n"
                            "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                            "vt 0 0\nvn 0 0 -1\n"
                            "v oops\n"
                            "f 1/1/1 2/1/1 3/1/1 4/1/1\n"
                            "f 1 2 99\n"
                            "f -4 -3 -2\n";
    auto mesh = Mesh::ParseObj(obj, "quad.obj");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Indices().size(), 9u); // the quad's fan and the relative triangle
    // Two lines of the text are bad, yet the parse logs once. The count is read before the calls
    // below can add to it.
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Mesh::ParseObj("nothing here", "empty.obj"), nullptr);
    EXPECT_EQ(Mesh::ParseObj(std::string("\0\xff\x01", 3), "binary.obj"), nullptr);
    EXPECT_EQ(Mesh::Load("/nonexistent/model.obj"), nullptr);
    // Of seven indices only the first triple survives: 0, 1, 7 points past the three vertices and
    // the last 2 has no partners.
    Mesh direct({Vertex{}, Vertex{}, Vertex{}}, {0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(direct.Indices().size(), 3u);
    Log::SetQuiet(false);
    // The sink holds a reference to the local counter, so it must go before the test returns.
    Log::RemoveSink(sink);
}
