/*
 * Builds unit shapes as vertex and index lists. Slab thickens a flat outline, Bar makes a slab
 * between two points, and Merge joins meshes into one; the heart, star and letter are put together
 * from these. The shapes without parameters are made on their first call and held in function
 * statics, so callers share one mesh, while FaceCap makes a new mesh at each call.
 */
#include "units/UnitMeshes.h"

#include <cmath>
#include <vector>

namespace {
using MathUtil::PI;

// Extrudes an outline that every ray from the origin crosses once (hearts, stars) into a slab.
std::shared_ptr<Mesh> Slab(const std::vector<Vec2>& outline, float depth) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    const float h = depth * 0.5f;
    const uint32_t n = static_cast<uint32_t>(outline.size());
    // Each cap is a fan around its own centre vertex. Both caps repeat the outline's points
    // because their normals differ.
    for (float side : {h, -h}) {
        uint32_t centre = static_cast<uint32_t>(v.size());
        Vec3 normal(0, 0, side > 0 ? 1.0f : -1.0f);
        v.push_back({Vec3(0, 0, side), normal, Vec2(0.5f)});
        for (Vec2 p : outline)
            v.push_back({Vec3(p, side), normal, p + 0.5f});
        for (uint32_t i = 0; i < n; ++i) {
            // The remainder closes the fan: with four points and centre 0, the last step (i = 3)
            // joins vertex 4 back to vertex 1.
            uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % n;
            if (side > 0)
                idx.insert(idx.end(), {centre, a, b});
            else
                idx.insert(idx.end(), {centre, b, a});
        }
    }
    // The rim gets four new vertices per outline edge, so each edge is shaded flat and shares no
    // normals with the caps. Neighbouring outline points must differ, since a zero-length edge has
    // no normal to normalise.
    for (uint32_t i = 0; i < n; ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % n];
        Vec2 e = b - a;
        Vec3 normal = glm::normalize(Vec3(e.y, -e.x, 0.0f));
        uint32_t base = static_cast<uint32_t>(v.size());
        v.push_back({Vec3(a, h), normal, Vec2(0)});
        v.push_back({Vec3(b, h), normal, Vec2(0)});
        v.push_back({Vec3(a, -h), normal, Vec2(0)});
        v.push_back({Vec3(b, -h), normal, Vec2(0)});
        idx.insert(idx.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    // Make every triangle face along its normals, whichever way the outline runs.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // The first corner's normal can speak for the triangle because all three corners have the
        // same one. Swapping two indices reverses the facing.
        const Vertex& a = v[idx[i]];
        Vec3 face = glm::cross(v[idx[i + 1]].position - a.position, v[idx[i + 2]].position - a.position);
        if (glm::dot(face, a.normal) < 0.0f) std::swap(idx[i + 1], idx[i + 2]);
    }
    return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Merge(const std::vector<std::pair<std::shared_ptr<Mesh>, Vec3>>& parts) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    for (const auto& [mesh, offset] : parts) {
        // Each mesh counts its indices from 0, so they are shifted by the vertices already
        // collected. If the first mesh has 18 vertices, index 3 of the second becomes 21.
        uint32_t base = static_cast<uint32_t>(v.size());
        for (Vertex x : mesh->Vertices()) {
            x.position += offset;
            v.push_back(x);
        }
        for (uint32_t i : mesh->Indices())
            idx.push_back(base + i);
    }
    return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Bar(Vec2 a, Vec2 b, float width, float depth) {
    Vec2 d = glm::normalize(b - a);
    Vec2 n(-d.y * width * 0.5f, d.x * width * 0.5f);
    Vec2 c = (a + b) * 0.5f;
    // The corners are taken relative to the middle c because Slab fans from the origin; c is added
    // back afterwards. From (-0.4, 0.42) to (0.4, 0.42) with width 0.16, the quad spans y -0.08 to
    // 0.08 and ends up at 0.34 to 0.50. The end points must differ.
    std::vector<Vec2> quad{a + n - c, b + n - c, b - n - c, a - n - c};
    auto slab = Slab(quad, depth);
    std::vector<Vertex> v = slab->Vertices();
    for (Vertex& x : v)
        x.position += Vec3(c, 0.0f);
    return std::make_shared<Mesh>(std::move(v), slab->Indices());
}
} // namespace

std::shared_ptr<Mesh> UnitMeshes::FaceCap(float radius, float width, float height) {
    const int cols = 16, rows = 16;
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            float u = static_cast<float>(c) / cols, t = static_cast<float>(r) / rows;
            float x = (0.5f - u) * width, y = (0.5f - t) * height;
            // A grid point outside the sphere's outline would give the root of a negative number,
            // so it is held at z = 0. With radius 0.5 and a 0.8 by 0.8 patch, a corner gives 0.25
            // - 0.32, which becomes 0.
            float z = std::sqrt(std::max(0.0f, radius * radius - x * x - y * y));
            Vec3 p(x, y, z);
            v.push_back({p, glm::normalize(p), Vec2(u, t)});
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // A row holds cols + 1 = 17 vertices. For r = 1, c = 2 the cell's corners are 19, 20,
            // 36 and 37.
            uint32_t i0 = r * (cols + 1) + c, i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i2 + 1;
            idx.insert(idx.end(), {i0, i2, i1, i1, i2, i3});
        }
    // Columns run towards -x, so the triangles as listed above face -z; this turns them to the
    // front.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vertex& a = v[idx[i]];
        Vec3 face = glm::cross(v[idx[i + 1]].position - a.position, v[idx[i + 2]].position - a.position);
        if (glm::dot(face, Vec3(0, 0, 1)) < 0.0f) std::swap(idx[i + 1], idx[i + 2]);
    }
    return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

const std::shared_ptr<Mesh>& UnitMeshes::Heart() {
    static const auto mesh = [] {
        std::vector<Vec2> outline;
        for (int i = 0; i < 40; ++i) {
            float t = 2.0f * PI * i / 40;
            float x = 16 * std::pow(std::sin(t), 3.0f);
            float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            // The shift and the division bring the curve to about one unit: at t = PI, y is -17,
            // which becomes -15 / 34, about -0.44.
            outline.push_back(Vec2(x, y + 2.0f) / 34.0f);
        }
        return Slab(outline, 0.3f);
    }();
    return mesh;
}

const std::shared_ptr<Mesh>& UnitMeshes::Star() {
    static const auto mesh = [] {
        std::vector<Vec2> outline;
        for (int i = 0; i < 10; ++i) {
            float a = PI * 0.5f + PI * i / 5.0f;
            // Even steps are tips and odd steps are notches, 36 degrees apart, starting with a tip
            // at the top.
            float r = i % 2 == 0 ? 0.5f : 0.22f;
            outline.push_back(Vec2(std::cos(a), std::sin(a)) * r);
        }
        return Slab(outline, 0.2f);
    }();
    return mesh;
}

const std::shared_ptr<Mesh>& UnitMeshes::LetterZ() {
    static const auto mesh = [] {
        const float w = 0.16f, d = 0.16f;
        return Merge({{Bar(Vec2(-0.4f, 0.42f), Vec2(0.4f, 0.42f), w, d), Vec3(0)},
                      {Bar(Vec2(0.34f, 0.36f), Vec2(-0.34f, -0.36f), w, d), Vec3(0)},
                      {Bar(Vec2(-0.4f, -0.42f), Vec2(0.4f, -0.42f), w, d), Vec3(0)}});
    }();
    return mesh;
}

const std::shared_ptr<Mesh>& UnitMeshes::Ring() {
    static const auto mesh = [] {
        auto torus = Mesh::Torus(0.45f, 0.06f, 28, 8);
        // Stand the ring up so that it faces +z, the way sound leaves a speaker.
        std::vector<Vertex> v = torus->Vertices();
        for (Vertex& x : v) {
            // A quarter turn about x takes the axis (0, 1, 0) to (0, 0, 1). Normals need the same
            // turn, and since it mirrors nothing the torus's indices stay valid.
            x.position = Vec3(x.position.x, -x.position.z, x.position.y);
            x.normal = Vec3(x.normal.x, -x.normal.z, x.normal.y);
        }
        return std::make_shared<Mesh>(std::move(v), torus->Indices());
    }();
    return mesh;
}

const std::shared_ptr<Mesh>& UnitMeshes::Puff() {
    static const auto mesh = Mesh::Sphere(0.5f, 10, 8);
    return mesh;
}
